// Files in the program's folder. Players share that folder: several copies of the game, and
// other users, may use it at once. A new file is written under a name of its own beside the old
// one and renamed over it, so a full disk, a file-size limit or a crash mid-write never leaves a
// truncated file, two copies never write into one file at once, and nothing that someone else put
// at the name of a new file is ever opened for writing. Every folder on the way is held open, and
// every name is looked at through a descriptor of its own: what is checked is the very thing then
// used, even while someone else renames things in the folder.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files_testing.h"
#include "platform/runtime.h"

namespace zv {

namespace file_testing {
std::function<void(const std::string& name)> on_name_held;
std::function<void(const std::string& name)> on_new_name;
std::function<void(const std::string& name)> on_put_in_place;
std::function<int(int folder, const std::string& a, const std::string& b)> swap_names;
std::function<int(int fd)> sync;
std::function<int(int fd)> sync_file_system;
}  // namespace file_testing

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// How many links the way to a file may pass through before it counts as a loop, as the
// kernel's own limit.
constexpr int max_links_followed = 40;

// How long a copy of the game waits for another to finish with the score file. A copy (or
// another user) that holds the lock for good must not hang this one: past the wait a reader
// reads anyway and a save replaces the file without the lock.
constexpr auto lock_wait = std::chrono::seconds(1);
constexpr auto lock_retry = std::chrono::milliseconds(2);

// All of one save, its retries, lock waits and clean-up included. Someone who keeps replacing
// the file with a copy of their own that they keep locked would otherwise hold the game for
// good; past this the save fails and the table's new entries wait for the next one.
constexpr auto save_time_limit = std::chrono::seconds(2);

// A temporary file this old was left by a copy that crashed or lost power before its rename:
// no save can still be writing it.
constexpr std::time_t abandoned_after_seconds = 5 * 60;

constexpr char temp_letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t temp_letter_count = 8;
const std::string temp_extension = ".new";

// Closes the descriptor whichever way the function that opened it leaves.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    // Closes now, so that an error of the close itself can be seen.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    void reset()
    {
        if (fd_ >= 0)
            ::close(std::exchange(fd_, -1));
    }

    int fd_ = -1;
};

int sync_to_disk(int fd) { return file_testing::sync ? file_testing::sync(fd) : ::fsync(fd); }
int sync_file_system(int fd) { return file_testing::sync_file_system ? file_testing::sync_file_system(fd) : ::syncfs(fd); }
int swap_names(int folder, const std::string& a, const std::string& b)
{
    return file_testing::swap_names ? file_testing::swap_names(folder, a, b)
                                    : ::renameat2(folder, a.c_str(), folder, b.c_str(), RENAME_EXCHANGE);
}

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

// Takes a lock that another copy of the game may hold, waiting for it until `until` at most.
bool lock_until(int fd, int operation, Clock::time_point until)
{
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || Clock::now() >= until)
            return false;
        ::usleep(static_cast<useconds_t>(std::chrono::microseconds(lock_retry).count()));
    }
}

// A folder held open. One the player may enter but not list can be used all the same, but not
// opened for reading: neither its own sync nor a listing of it can be had.
struct Folder {
    FileDescriptor fd;
    bool listable = false;
};

// The folder held as `at`, a descriptor that only names it.
Folder hold_folder(FileDescriptor at)
{
    FileDescriptor readable(::openat(at.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.is_open())
        return Folder{std::move(readable), true};
    return Folder{std::move(at), false};
}

// A new name survives a power cut only once the folder that holds it is on the disk too. A
// folder the player may not list cannot be opened for its own sync: the whole file system that
// holds the new file, open as `file`, goes to the disk instead.
bool sync_new_name(const Folder& folder, int file)
{
    return (folder.listable ? sync_to_disk(folder.fd.get()) : sync_file_system(file)) == 0;
}

// In a folder that others may write, someone else could plant a link to any file of the
// player's, or put one in place of a folder on the way; only a link of the player's own or of
// root's is followed there, as the kernel's protected_symlinks rule has it for the last name.
// The service follows links itself, so that rule never applies.
bool link_may_be_followed(int folder, const struct stat& link)
{
    const uid_t player = ::geteuid();
    if (link.st_uid == player || link.st_uid == 0)
        return true;
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return false;
    const bool others_may_write = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0
                               || (info.st_uid != player && info.st_uid != 0);
    return !others_may_write;
}

// What the link held open as `fd` says.
std::optional<std::string> read_link(int fd, const struct stat& link)
{
    std::string text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlinkat(fd, "", text.data(), text.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= text.size())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Puts the names of `path` in front of the names still to walk, which are kept last first.
void push_names(std::vector<std::string>& to_walk, const std::string& path)
{
    std::vector<std::string> names;
    for (std::size_t begin = 0; begin < path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin)
            names.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    to_walk.insert(to_walk.end(), names.rbegin(), names.rend());
}

FileDescriptor hold_root_folder() { return FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)); }

// Where a name leads: the folder and the name at the end of its chain of symbolic links, so
// that a player's link to a table kept elsewhere stays a link. `info` is the status of the
// file there, or empty when none exists yet.
struct FileTarget {
    Folder folder;
    std::string name;
    std::optional<struct stat> info;
};

// Walks to `name` in the folder at `folder_path` one name at a time, each held by a descriptor
// of its own and the next opened from it, so that the kernel never follows a link on the way
// by itself: every link met, wherever it stands, is checked before it is followed. Empty when
// the way cannot or may not be walked.
std::optional<FileTarget> follow_links(const std::string& folder_path, const std::string& name)
{
    std::vector<std::string> to_walk;
    push_names(to_walk, name);
    push_names(to_walk, folder_path);
    FileDescriptor at = !folder_path.empty() && folder_path.front() == '/'
                          ? hold_root_folder()
                          : FileDescriptor(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links_followed = 0;
    while (at.is_open() && !to_walk.empty()) {
        const std::string next = std::move(to_walk.back());
        to_walk.pop_back();
        const bool last = to_walk.empty();
        FileDescriptor held(::openat(at.get(), next.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!held.is_open()) {
            if (errno == ENOENT && last)
                return FileTarget{hold_folder(std::move(at)), next, std::nullopt};
            return std::nullopt;
        }
        if (file_testing::on_name_held)
            file_testing::on_name_held(next);
        struct stat info {};
        if (::fstat(held.get(), &info) != 0)
            return std::nullopt;
        if (S_ISLNK(info.st_mode)) {
            if (++links_followed > max_links_followed || !link_may_be_followed(at.get(), info))
                return std::nullopt;
            const std::optional<std::string> link = read_link(held.get(), info);
            if (!link)
                return std::nullopt;
            // A relative link goes on from the folder that holds it.
            push_names(to_walk, *link);
            if (link->front() == '/')
                at = hold_root_folder();
        } else if (last) {
            return FileTarget{hold_folder(std::move(at)), next, info};
        } else if (S_ISDIR(info.st_mode)) {
            at = std::move(held);
        } else {
            return std::nullopt;
        }
    }
    // The way ended at the root folder itself (a link to "/"), or that could not be held.
    return std::nullopt;
}

// The folder at `path` itself, reached as every file's way is.
std::optional<Folder> hold_folder_at(const std::string& path)
{
    std::optional<FileTarget> itself = follow_links(path, ".");
    if (!itself)
        return std::nullopt;
    return std::move(itself->folder);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in the folder still names the open file: another copy may have renamed its own
// over it while this one waited for the lock or for the disk.
bool still_named(int fd, const Folder& folder, const std::string& name)
{
    struct stat open_file {}, named {};
    return ::fstat(fd, &open_file) == 0
        && ::fstatat(folder.fd.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && same_file(open_file, named);
}

// What a save read of the file it replaces: its first `max_bytes`, empty when they could not
// be read.
struct ReadContents {
    std::optional<Bytes> bytes;
    std::size_t max_bytes = 0;
};

// Whether `name` still names the open file, and the file still holds what this copy read of it.
// A copy that may write the file but not replace it rewrites it where it stands, under the lock:
// the file stays the same one, so only its contents tell that such a copy saved while this
// one's wait for the lock ran out.
bool still_as_read(int fd, const Folder& folder, const std::string& name, const ReadContents& read)
{
    return still_named(fd, folder, name) && (!read.bytes || read_up_to(fd, read.max_bytes) == read.bytes);
}

// "NAME.<8 letters>.new": the temporary files of saves of `name`.
bool is_temp_name_of(const std::string& candidate, const std::string& name)
{
    const std::string prefix = name + ".";
    if (candidate.size() != prefix.size() + temp_letter_count + temp_extension.size()
        || candidate.compare(0, prefix.size(), prefix) != 0
        || candidate.compare(candidate.size() - temp_extension.size(), std::string::npos, temp_extension) != 0)
        return false;
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       candidate.end() - static_cast<std::ptrdiff_t>(temp_extension.size()),
                       [](char c) { return std::string_view(temp_letters).find(c) != std::string_view::npos; });
}

// A copy that crashed or lost power between writing its temporary file and renaming it left
// that file behind. The player's own, old enough that no save can still be writing them, go,
// as many as the save's time allows: anyone who may write the folder can fill it with names
// of that shape. In a folder the player may not list they cannot be found, and stay for good;
// each costs its disk space and nothing else, since every save picks a fresh name.
void remove_abandoned_temps(const Folder& folder, const std::string& name, Clock::time_point deadline)
{
    if (!folder.listable)
        return;
    DIR* listing = ::fdopendir(::openat(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        return;
    const std::time_t now = std::time(nullptr);
    while (Clock::now() < deadline) {
        const dirent* entry = ::readdir(listing);
        if (!entry)
            break;
        if (!is_temp_name_of(entry->d_name, name))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && now - info.st_mtime > abandoned_after_seconds)
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// A new file under a name of its own beside `name`, never one that something already stands
// at, and never through a link; `temp` is its name. The mode leaves the rest to the umask, so
// a new file takes the folder's usual mode.
int create_temp_beside(const Folder& folder, const std::string& name, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::array<std::uint8_t, temp_letter_count> random{};
        if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
            return -1;
        std::string suffix;
        for (std::uint8_t r : random)
            suffix.push_back(temp_letters[r % (sizeof temp_letters - 1)]);
        temp = name + "." + suffix + temp_extension;
        if (file_testing::on_new_name)
            file_testing::on_new_name(temp);
        const int fd = ::openat(folder.fd.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Renames `from` to `to` only when nothing stands at `to`; EEXIST when something does.
bool rename_without_replacing(const Folder& folder, const std::string& from, const std::string& to)
{
    const int at = folder.fd.get();
    if (::renameat2(at, from.c_str(), at, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails the same way on a taken name.
    if (::linkat(at, from.c_str(), at, to.c_str(), 0) != 0)
        return false;
    ::unlinkat(at, from.c_str(), 0);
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
// `unsure`: the new contents reached the name but could not be made to last. `moved`: another
// copy put a file of its own at the name meanwhile. `failed`: nothing reached the name.
enum class Outcome { written, unsure, moved, failed };

// Writes `bytes` into a new temporary file beside `name`, giving it `like`'s group and mode
// when it replaces a file; its name in `temp`. The file stays open, for the sync of the name it
// is then given; on failure it is closed and nothing is left behind.
FileDescriptor write_temp_beside(const Folder& folder, const std::string& name, const Bytes& bytes,
                                 const struct stat* like, Durability durability, std::string& temp, int& create_error)
{
    FileDescriptor fd(create_temp_beside(folder, name, temp));
    if (!fd.is_open()) {
        create_error = errno;
        return fd;
    }
    // Held until this copy knows that its file is in place for good (it may yet have to give
    // the name back to another copy's): a copy that opens it meanwhile waits before reading.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    bool ok = true;
    if (like) {
        keep_group(fd.get(), like->st_gid);
        ok = ::fchmod(fd.get(), like->st_mode & 0777) == 0;
    }
    ok = ok && write_all_at(fd.get(), bytes, 0);
    if (durability == Durability::synced)
        ok = ok && sync_to_disk(fd.get()) == 0;
    if (!ok) {
        ::unlinkat(folder.fd.get(), temp.c_str(), 0);
        return FileDescriptor();
    }
    return fd;
}

// Whether the file written as `fd`, now at its final name, lasts: the name too is on the disk
// when the file is to be, and the close reports no late write error.
bool finish_new_name(const Folder& folder, FileDescriptor& fd, Durability durability)
{
    const bool lasts = durability == Durability::none || sync_new_name(folder, fd.get());
    return fd.close() && lasts;
}

// A new file at the target's name, where nothing stands yet.
Outcome create_new_file(const FileTarget& target, const Bytes& bytes, Durability durability)
{
    std::string temp;
    int create_error = 0;
    FileDescriptor fd = write_temp_beside(target.folder, target.name, bytes, nullptr, durability, temp, create_error);
    if (!fd.is_open())
        return Outcome::failed;
    if (!rename_without_replacing(target.folder, temp, target.name)) {
        const bool taken = errno == EEXIST;
        ::unlinkat(target.folder.fd.get(), temp.c_str(), 0);
        return taken ? Outcome::moved : Outcome::failed;
    }
    return finish_new_name(target.folder, fd, durability) ? Outcome::written : Outcome::unsure;
}

// For a file the player may write but not replace: the file is rewritten where it stands. The
// new size is reserved first, so that a full disk fails before a byte of the old contents
// changes; a reservation that fails part of the way may have made the file longer already, and
// it gets its old length back. A copy of the file's owner that went on without the lock may
// have put a table of its own in the file's place meanwhile, made before this rewrite or after
// it: the new contents may or may not live on in that one, so the save is unsure.
Outcome rewrite_in_place(int fd, const FileTarget& target, const Bytes& bytes)
{
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return Outcome::failed;
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            [[maybe_unused]] const int restored = ::ftruncate(fd, before.st_size);
            return Outcome::failed;
        }
    }
    const bool lasts = write_all_at(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0
                    && sync_to_disk(fd) == 0;
    return lasts && still_named(fd, target.folder, target.name) ? Outcome::written : Outcome::unsure;
}

bool refused(int error) { return error == EACCES || error == EPERM; }

// Puts the new file `temp`, open as `new_file`, at the target's name, where the file this copy
// read (open as `fd`, holding `read`) stood as read when it last looked. The two names are
// swapped in one step, so that a table another copy put there since, or rewrote in place,
// comes back to this one, which gives the name back to it; a file system that cannot swap
// names renames, and only that last look guards it. `error`: why it failed.
Outcome swap_in(int fd, const ReadContents& read, const FileTarget& target, const std::string& temp,
                FileDescriptor& new_file, int& error)
{
    const int at = target.folder.fd.get();
    if (file_testing::on_put_in_place)
        file_testing::on_put_in_place(temp);
    if (swap_names(at, temp, target.name) == 0) {
        if (!still_as_read(fd, target.folder, temp, read)) {
            swap_names(at, temp, target.name);
            if (still_named(new_file.get(), target.folder, temp))
                ::unlinkat(at, temp.c_str(), 0);
            return Outcome::moved;
        }
        ::unlinkat(at, temp.c_str(), 0);  // the old table, under the new one's name now
    } else if ((errno != EINVAL && errno != ENOSYS) || ::renameat(at, temp.c_str(), at, target.name.c_str()) != 0) {
        error = errno;
        ::unlinkat(at, temp.c_str(), 0);
        return Outcome::failed;
    }
    return finish_new_name(target.folder, new_file, Durability::synced) ? Outcome::written : Outcome::unsure;
}

// Replaces the regular file open as `fd`, which held `read`, at the target with `bytes`.
// `locked`: this copy holds the file's lock, without which readers could see a rewrite in
// place half-done.
Outcome replace_file(int fd, const ReadContents& read, const FileTarget& target, const Bytes& bytes, bool locked)
{
    struct stat old {};
    if (::fstat(fd, &old) != 0)
        return Outcome::failed;
    std::string temp;
    int error = 0;
    FileDescriptor new_file = write_temp_beside(target.folder, target.name, bytes, &old, Durability::synced, temp,
                                                error);
    if (!new_file.is_open() && !refused(error) && error != EROFS)
        return Outcome::failed;
    // A slow disk, or a wait for the lock that ran out, may have let another copy put its own
    // table at the name, or into the file, since this one read the file. This table, made from
    // the file before that, must not go over it: the caller makes it anew from what is there.
    if (!still_as_read(fd, target.folder, target.name, read)) {
        if (new_file.is_open())
            ::unlinkat(target.folder.fd.get(), temp.c_str(), 0);
        return Outcome::moved;
    }
    if (new_file.is_open()) {
        const Outcome put = swap_in(fd, read, target, temp, new_file, error);
        // A sticky folder lets only the file's owner replace it.
        if (put != Outcome::failed || !refused(error))
            return put;
    }
    // The folder lets the player write this file but not replace it.
    return locked ? rewrite_in_place(fd, target, bytes) : Outcome::failed;
}

// The existing file for an update: a regular file the player may write (and read, when the
// player may). A folder, a FIFO or a device keeps its place, and a file the player may not
// write is left as it was. O_NONBLOCK: a FIFO would otherwise hold the open for good.
int open_for_update(const FileTarget& target, bool& readable)
{
    constexpr int flags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    const int at = target.folder.fd.get();
    readable = true;
    int fd = ::openat(at, target.name.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::openat(at, target.name.c_str(), O_WRONLY | flags);
    }
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One try at saving the file at `target`.
Outcome save_once(const FileTarget& target, std::size_t max_bytes, const Runtime::FileUpdate& update,
                  Clock::time_point deadline)
{
    if (!target.info)
        return create_new_file(target, update(std::nullopt), Durability::synced);
    bool readable = false;
    FileDescriptor fd(open_for_update(target, readable));
    if (!fd.is_open())
        return Outcome::failed;
    // Held from the read to the rename, so that two copies saving at once take turns.
    const bool locked = lock_until(fd.get(), LOCK_EX, std::min(deadline, Clock::now() + lock_wait));
    if (!still_named(fd.get(), target.folder, target.name))
        return Outcome::moved;
    const ReadContents read{readable ? read_up_to(fd.get(), max_bytes) : std::nullopt, max_bytes};
    return replace_file(fd.get(), read, target, update(read.bytes), locked);
}

}  // namespace

// A size limit would otherwise end the program at the first write past it; ignored, the write
// fails with EFBIG like one on a full disk, and the file service cleans up after it.
void Runtime::start_file_service() { std::signal(SIGXFSZ, SIG_IGN); }

std::optional<std::vector<std::uint8_t>> Runtime::read_program_file(const std::string& name, std::size_t max_bytes)
{
    const std::optional<FileTarget> target = follow_links(program_dir(), name);
    if (!target || !target->info)
        return std::nullopt;
    // Without O_NONBLOCK a FIFO would hold the open until something writes to it.
    FileDescriptor fd(::openat(target->folder.fd.get(), target->name.c_str(),
                               O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.is_open() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // A copy rewriting the file where it stands holds the lock: its table is never read half-written.
    lock_until(fd.get(), LOCK_SH, Clock::now() + lock_wait);
    return read_up_to(fd.get(), max_bytes);
}

bool Runtime::program_name_taken(const std::string& name)
{
    struct stat info {};
    return ::lstat((program_dir() + name).c_str(), &info) == 0;
}

Runtime::FileSave Runtime::update_program_file(const std::string& name, std::size_t max_bytes,
                                               const FileUpdate& update)
{
    const Clock::time_point deadline = Clock::now() + save_time_limit;
    while (Clock::now() < deadline) {
        const std::optional<FileTarget> target = follow_links(program_dir(), name);
        if (!target)
            return FileSave::failed;
        switch (save_once(*target, max_bytes, update, deadline)) {
        case Outcome::moved:
            continue;  // update the file now there
        case Outcome::written:
            remove_abandoned_temps(target->folder, target->name, deadline);
            return FileSave::saved;
        case Outcome::unsure:
            return FileSave::unsure;
        case Outcome::failed:
            return FileSave::failed;
        }
    }
    return FileSave::failed;
}

bool Runtime::write_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return update_program_file(name, 0, [&](const std::optional<Bytes>&) { return bytes; }) == FileSave::saved;
}

bool Runtime::create_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::optional<Folder> folder = hold_folder_at(program_dir());
    if (!folder)
        return false;
    const FileTarget target{std::move(*folder), name, std::nullopt};
    return create_new_file(target, bytes, Durability::none) == Outcome::written;
}

}  // namespace zv
