// Files in the program's folder. A new file is written beside the old one and renamed over
// it, so a full disk or a crash mid-write never leaves a truncated file.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime.h"

namespace zv {

namespace {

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

}  // namespace

std::optional<std::vector<std::uint8_t>> Runtime::read_program_file(const std::string& name)
{
    std::ifstream in(program_dir() + name, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool Runtime::program_file_exists(const std::string& name)
{
    struct stat info {};
    return ::stat((program_dir() + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Runtime::write_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = program_dir() + name;
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace zv
