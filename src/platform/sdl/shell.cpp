#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/sdl/system_services.h"

extern char** environ;

namespace zv::sdl {

namespace {

// URL schemes are case-blind, but desktop handlers are looked up by the lower-case name.
std::string lower_case_scheme(std::string target)
{
    const auto colon = target.find("://");
    if (colon != std::string::npos &&
        std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon),
                    [](unsigned char c) { return std::isalpha(c) != 0; }))
        std::transform(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon), target.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return target;
}

}  // namespace

void shell_open(const std::string& target)
{
    std::string program = "xdg-open";
    std::string argument = lower_case_scheme(target);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return;
    // xdg-open may stay until the browser closes; the game must not wait for it, and it must
    // not linger as a zombie either.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace zv::sdl
