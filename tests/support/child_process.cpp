/*
 * Forks test children and turns their outcome into an exit code. start_child_with forks, runs a
 * rights step in the child, then the body, and leaves by _exit with the body's result, child_threw
 * or child_could_not_drop_rights. wait_child collects the status; start_with_file_size_limit is
 * meant for a child's body.
 */
#include "support/child_process.h"

#include <cerrno>
#include <csignal>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zv::test {

namespace {

constexpr uid_t nobody = 65534;

bool drop_rights()
{
    if (::geteuid() != 0)
        return true;
    // The groups and gid go before setuid, since once the uid is given up the process may no
    // longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

pid_t start_child_with(const std::function<bool()>& take_rights, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    // The parent gets the pid, or -1 when fork failed, which wait_child turns into -1.
    if (child != 0)
        return child;
    if (!take_rights())
        ::_exit(child_could_not_drop_rights);
    // Stays child_threw when body throws, as the catch leaves it unchanged.
    int code = child_threw;
    try {
        code = body();
    } catch (...) {
    }
    ::_exit(code);
}

}  // namespace

pid_t start_child(const std::function<int()>& body, ChildRights rights)
{
    return start_child_with([rights] { return rights == ChildRights::same || drop_rights(); }, body);
}

int wait_child(pid_t child)
{
    if (child < 0)
        return -1;
    int status = 0;
    // A wait cut short by a signal is retried; any other error gives -1.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // For example a child killed by SIGKILL (9) gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int run_in_child(const std::function<int()>& body, ChildRights rights) { return wait_child(start_child(body, rights)); }

pid_t start_as_player(const Player& player, const std::function<int()>& body)
{
    return start_child_with(
        [&player] {
            if (::geteuid() != 0)
                return false;
            ::umask(player.umask);
            return ::setgroups(static_cast<std::size_t>(player.other_group_count), player.other_groups) == 0
                && ::setgid(player.group) == 0 && ::setuid(player.uid) == 0;
        },
        body);
}

int run_as_player(const Player& player, const std::function<int()>& body)
{
    return wait_child(start_as_player(player, body));
}

bool start_with_file_size_limit(std::uint64_t bytes)
{
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    // Only the soft limit changes; a value above the hard limit makes setrlimit fail. With SIGXFSZ
    // at its default, a write past the limit ends the child with 128 plus that signal.
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace zv::test
