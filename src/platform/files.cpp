// Files in the program's folder. A new file is written beside the old one and renamed over
// it, so a full disk, a file-size limit or a crash mid-write never leaves a truncated file.
#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime.h"

namespace zv {

namespace {

// How many links a name may pass through before it counts as a loop, as the kernel's own limit.
constexpr int max_link_depth = 40;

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

bool write_all(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Where a write to `path` lands: the file at the end of its chain of symbolic links, so that
// a player's link to a table kept elsewhere stays a link. `info` is that file's status, or
// empty when it does not exist yet. Empty when the chain cannot be followed.
struct WriteTarget {
    std::string path;
    std::optional<struct stat> info;
};

std::optional<WriteTarget> follow_links(std::string path)
{
    for (int depth = 0; depth <= max_link_depth; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return WriteTarget{path, std::nullopt};
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode))
            return WriteTarget{path, info};
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        // A relative link names a file beside the link.
        if (link.front() != '/')
            link = path.substr(0, path.rfind('/') + 1) + link;
        path = link;
    }
    return std::nullopt;
}

// Whether the existing file may be emptied and written, asked without emptying it: only a
// regular file the program may open for writing qualifies, so a folder, a FIFO or a device
// keeps its place and a file the user may not write is left as it was.
bool may_replace(const WriteTarget& target)
{
    if (!S_ISREG(target.info->st_mode))
        return false;
    return FileDescriptor(::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)).is_open();
}

}  // namespace

// A size limit would otherwise end the program at the first write past it; ignored, the write
// fails with EFBIG like one on a full disk, and the file service cleans up after it.
void Runtime::start_file_service() { std::signal(SIGXFSZ, SIG_IGN); }

std::optional<std::vector<std::uint8_t>> Runtime::read_program_file(const std::string& name, std::size_t max_bytes)
{
    // Without O_NONBLOCK a FIFO would hold the open until something writes to it.
    FileDescriptor fd(::open((program_dir() + name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!fd.is_open() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::min(max_bytes, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done == max_bytes)
                break;
            // The file grew since fstat, or reports no size (as /proc files do): read on.
            bytes.resize(std::min(max_bytes, done + 65536));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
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

bool Runtime::program_file_exists(const std::string& name)
{
    struct stat info {};
    return ::stat((program_dir() + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Runtime::write_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::optional<WriteTarget> target = follow_links(program_dir() + name);
    if (!target || (target->info && !may_replace(*target)))
        return false;
    const std::string temp = target->path + ".new";
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.is_open())
        return false;
    bool ok = !target->info || ::fchmod(fd.get(), target->info->st_mode & 0777) == 0;
    ok = ok && write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    if (ok && ::rename(temp.c_str(), target->path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace zv
