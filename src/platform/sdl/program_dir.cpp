/*
 * Finds the directory of the running executable through /proc/self/exe, falling back to "./" when
 * that cannot be read.
 */
#include <unistd.h>

#include <array>

#include "platform/sdl/system_services.h"

namespace zv::sdl {

std::string program_dir()
{
    std::array<char, 4096> path{};
    // readlink adds no terminator, so only `length` bytes are used.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return "./";
    const std::string full(path.data(), static_cast<std::size_t>(length));
    const auto slash = full.rfind('/');
    return slash == std::string::npos ? "./" : full.substr(0, slash + 1);
}

}  // namespace zv::sdl
