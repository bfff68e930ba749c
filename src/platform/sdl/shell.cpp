#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/sdl/system_services.h"

extern char** environ;

namespace zv::sdl {

namespace {

// The length of the scheme of a web address ("http" of "Http://..."); 0 for anything else.
std::size_t scheme_length(const std::string& target)
{
    const auto colon = target.find("://");
    if (colon == std::string::npos || colon == 0)
        return 0;
    const bool letters = std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon),
                                     [](unsigned char c) { return std::isalpha(c) != 0; });
    return letters ? colon : 0;
}

}  // namespace

std::string shell_argument(const std::string& target, const std::string& folder)
{
    // URL schemes are case-blind, but desktop handlers are looked up by the lower-case name.
    if (const std::size_t scheme = scheme_length(target)) {
        std::string address = target;
        std::transform(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(scheme), address.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return address;
    }
    // The game names its files relative to its own folder, wherever it was started from.
    if (!target.empty() && target.front() == '/')
        return target;
    return folder + target;
}

void shell_open(const std::string& target)
{
    std::string program = "xdg-open";
    std::string argument = shell_argument(target, program_dir());
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener, and the browser it starts, begin as any program started from a desktop: the
    // game's own dispositions (the file-size limit's signal it ignores, or SIGINT, SIGQUIT and
    // SIGPIPE ignored by whatever started the game) and its blocked signals are not theirs.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t every_signal;
    sigfillset(&every_signal);
    posix_spawnattr_setsigdefault(&attributes, &every_signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        // The player sees nothing happen; this line says why.
        std::fprintf(stderr, "zentrova: cannot open %s: %s could not be started (%s)\n", argument.c_str(),
                     program.c_str(), std::strerror(error));
        return;
    }
    // xdg-open may stay until the browser closes; the game must not wait for it, and it must
    // not linger as a zombie either.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace zv::sdl
