// Files in the program's folder. Players share that folder: several copies of the game, and
// other users, may use it at once. A new file is written under a name of its own beside the old
// one and renamed over it, so a full disk, a file-size limit or a crash mid-write never leaves a
// truncated file, two copies never write into one file, and nothing that someone else put at a
// fixed name is ever opened for writing.
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime.h"

namespace zv {

namespace {

using Bytes = std::vector<std::uint8_t>;

// How many links a name may pass through before it counts as a loop, as the kernel's own limit.
constexpr int max_link_depth = 40;

// How long a copy of the game waits for another to finish with the score file. A copy (or
// another user) that holds the lock for good must not hang this one: past the wait it goes on
// without the lock.
constexpr int lock_wait_ms = 1000;
constexpr int lock_retry_ms = 2;

// How often a save looks again when another copy replaced or created the file meanwhile.
constexpr int max_update_attempts = 100;

// Closes the descriptor whichever way the function that opened it leaves.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    // Closes now, so that an error of the close itself can be seen.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool write_all_at(int fd, const Bytes& bytes, off_t offset)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The first `max_bytes` from the start of an open regular file.
std::optional<Bytes> read_up_to(int fd, std::size_t max_bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    Bytes bytes(std::min(max_bytes, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done == max_bytes)
                break;
            // The file grew since fstat, or reports no size (as /proc files do): read on.
            bytes.resize(std::min(max_bytes, done + 65536));
        }
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

// Takes a lock that another copy of the game may hold, waiting a bounded time for it.
bool lock_for_a_while(int fd, int operation)
{
    for (int waited = 0;; waited += lock_retry_ms) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || waited >= lock_wait_ms)
            return false;
        ::usleep(lock_retry_ms * 1000);
    }
}

std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// In a folder that others may write, someone else could plant a link to any file of the
// player's; only a link of the player's own or of root's is followed there, as the kernel's
// protected_symlinks rule has it. The service follows links itself, so that rule never applies.
bool link_may_be_followed(const std::string& link_path, const struct stat& link)
{
    const uid_t player = ::geteuid();
    if (link.st_uid == player || link.st_uid == 0)
        return true;
    struct stat folder {};
    if (::stat(folder_of(link_path).c_str(), &folder) != 0)
        return false;
    const bool others_may_write = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0
                               || (folder.st_uid != player && folder.st_uid != 0);
    return !others_may_write;
}

// Where `path` leads: the file at the end of its chain of symbolic links, so that a player's
// link to a table kept elsewhere stays a link. `info` is that file's status, or empty when it
// does not exist yet. Empty when the chain cannot or may not be followed.
struct FileTarget {
    std::string path;
    std::optional<struct stat> info;
};

std::optional<FileTarget> follow_links(std::string path)
{
    for (int depth = 0; depth <= max_link_depth; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return FileTarget{path, std::nullopt};
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode))
            return FileTarget{path, info};
        if (!link_may_be_followed(path, info))
            return std::nullopt;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        // A relative link names a file beside the link.
        if (link.front() != '/')
            link = folder_of(path) + link;
        path = link;
    }
    return std::nullopt;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the open file: another copy may have renamed its own over it
// while this one waited for the lock.
bool still_named(int fd, const std::string& path)
{
    struct stat open_file {}, named {};
    return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 && same_file(open_file, named);
}

// A new file under a name of its own beside `path`, never one that something already stands
// at, and never through a link; `temp` is its name. The mode leaves the rest to the umask, so
// a new file takes the folder's usual mode.
int create_temp_beside(const std::string& path, std::string& temp)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::array<std::uint8_t, 8> random{};
        if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
            return -1;
        std::string suffix;
        for (std::uint8_t r : random)
            suffix.push_back(letters[r % (sizeof letters - 1)]);
        temp = path + "." + suffix + ".new";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A rename survives a power cut only once the folder that holds the name is on the disk too.
void sync_folder_of(const std::string& path)
{
    FileDescriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.is_open())
        ::fsync(folder.get());
}

// Renames `from` to `to` only when nothing stands at `to`; EEXIST when something does.
bool rename_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails the same way on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// Players of a shared group keep a replaced file theirs. The system refuses when the player is
// not in that group; the file then keeps the player's, as any new file would.
void keep_group(int fd, gid_t group)
{
    if (::fchown(fd, static_cast<uid_t>(-1), group) != 0)
        return;
}

enum class Durability { none, synced };
enum class Outcome { written, name_taken, failed };

// Writes `bytes` into a new temporary file beside `path`, giving it `like`'s group and mode
// when it replaces a file; its name in `temp`, or false with nothing left behind.
bool write_temp_beside(const std::string& path, const Bytes& bytes, const struct stat* like, Durability durability,
                       std::string& temp, int& create_error)
{
    FileDescriptor fd(create_temp_beside(path, temp));
    if (!fd.is_open()) {
        create_error = errno;
        return false;
    }
    bool ok = true;
    if (like) {
        keep_group(fd.get(), like->st_gid);
        ok = ::fchmod(fd.get(), like->st_mode & 0777) == 0;
    }
    ok = ok && write_all_at(fd.get(), bytes, 0);
    if (durability == Durability::synced)
        ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

// A new file at `path` where nothing stands yet.
Outcome create_new_file(const std::string& path, const Bytes& bytes, Durability durability)
{
    std::string temp;
    int create_error = 0;
    if (!write_temp_beside(path, bytes, nullptr, durability, temp, create_error))
        return Outcome::failed;
    if (!rename_without_replacing(temp, path)) {
        const bool taken = errno == EEXIST;
        ::unlink(temp.c_str());
        return taken ? Outcome::name_taken : Outcome::failed;
    }
    if (durability == Durability::synced)
        sync_folder_of(path);
    return Outcome::written;
}

// For a folder the player may not write but a file there that the player may: the file is
// rewritten where it stands. The new size is reserved first, so that a full disk fails before
// a byte of the old contents changes.
bool rewrite_in_place(int fd, const Bytes& bytes)
{
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            return false;
    }
    return write_all_at(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0
        && ::fsync(fd) == 0;
}

// Replaces the regular file open as `fd` and named `path` with `bytes`.
bool replace_file(int fd, const std::string& path, const Bytes& bytes)
{
    struct stat old {};
    if (::fstat(fd, &old) != 0)
        return false;
    std::string temp;
    int create_error = 0;
    if (!write_temp_beside(path, bytes, &old, Durability::synced, temp, create_error)) {
        const bool folder_refused = create_error == EACCES || create_error == EPERM || create_error == EROFS;
        return folder_refused && rewrite_in_place(fd, bytes);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder_of(path);
    return true;
}

// The existing file for an update: a regular file the player may write (and read, when the
// player may). A folder, a FIFO or a device keeps its place, and a file the player may not
// write is left as it was. O_NONBLOCK: a FIFO would otherwise hold the open for good.
int open_for_update(const std::string& path, bool& readable)
{
    constexpr int flags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    readable = true;
    int fd = ::open(path.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::open(path.c_str(), O_WRONLY | flags);
    }
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// A size limit would otherwise end the program at the first write past it; ignored, the write
// fails with EFBIG like one on a full disk, and the file service cleans up after it.
void Runtime::start_file_service() { std::signal(SIGXFSZ, SIG_IGN); }

std::optional<std::vector<std::uint8_t>> Runtime::read_program_file(const std::string& name, std::size_t max_bytes)
{
    const std::optional<FileTarget> target = follow_links(program_dir() + name);
    if (!target || !target->info)
        return std::nullopt;
    // Without O_NONBLOCK a FIFO would hold the open until something writes to it.
    FileDescriptor fd(::open(target->path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.is_open() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // A copy rewriting the file where it stands holds the lock: its table is never read half-written.
    lock_for_a_while(fd.get(), LOCK_SH);
    return read_up_to(fd.get(), max_bytes);
}

bool Runtime::program_name_taken(const std::string& name)
{
    struct stat info {};
    return ::lstat((program_dir() + name).c_str(), &info) == 0;
}

bool Runtime::update_program_file(const std::string& name, std::size_t max_bytes, const FileUpdate& update)
{
    for (int attempt = 0; attempt < max_update_attempts; ++attempt) {
        const std::optional<FileTarget> target = follow_links(program_dir() + name);
        if (!target)
            return false;
        if (!target->info) {
            const Outcome created = create_new_file(target->path, update(std::nullopt), Durability::synced);
            if (created == Outcome::name_taken)
                continue;  // another copy made the file meanwhile: update that one
            return created == Outcome::written;
        }
        bool readable = false;
        FileDescriptor fd(open_for_update(target->path, readable));
        if (!fd.is_open())
            return false;
        // Held from the read to the rename, so that two copies saving at once take turns.
        lock_for_a_while(fd.get(), LOCK_EX);
        if (!still_named(fd.get(), target->path))
            continue;
        const std::optional<Bytes> current = readable ? read_up_to(fd.get(), max_bytes) : std::nullopt;
        return replace_file(fd.get(), target->path, update(current));
    }
    return false;
}

bool Runtime::write_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return update_program_file(name, 0, [&](const std::optional<Bytes>&) { return bytes; });
}

bool Runtime::create_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return create_new_file(program_dir() + name, bytes, Durability::none) == Outcome::written;
}

}  // namespace zv
