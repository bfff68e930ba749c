#pragma once
// Runs part of a test in a forked child, for what must not touch the test process itself: a
// file-size limit, or the rights of an ordinary user when the tests run as root.
#include <cstdint>
#include <functional>

#include <sys/types.h>

namespace zv::test {

enum class ChildRights {
    same,        // the test process's own
    unprivileged // root becomes "nobody", so that permission bits hold; others stay as they are
};

// An ordinary player as root can make one up: a user, its own group and the further groups it
// is in (at most two, a shared game group among them), and the file-creation mask it plays with.
struct Player {
    uid_t uid;
    gid_t group;
    gid_t other_groups[2];
    int other_group_count;
    mode_t umask;
};

// What `run_in_child` gives when root could not give up its rights here.
constexpr int child_could_not_drop_rights = 77;
// What the child exits with when `body` throws, so the exception never reaches the test
// runner's copy in the child.
constexpr int child_threw = 78;

// `body`'s result as the child's exit code, or 128 + the signal that ended the child. The
// child leaves by _exit, so nothing of the test process is flushed or torn down twice.
int run_in_child(const std::function<int()>& body, ChildRights rights = ChildRights::same);
// The same as `player`; `child_could_not_drop_rights` when not running as root.
int run_as_player(const Player& player, const std::function<int()>& body);

// For children that must run side by side: `start_child` and `start_as_player` fork and return
// at once (the child's pid, or -1), `wait_child` gives what `run_in_child` would.
pid_t start_child(const std::function<int()>& body, ChildRights rights = ChildRights::same);
pid_t start_as_player(const Player& player, const std::function<int()>& body);
int wait_child(pid_t child);

// For a child only: files limited to `bytes`, and the limit's signal back at its default, as
// in a program that has just started (a runtime started after this must deal with it).
bool start_with_file_size_limit(std::uint64_t bytes);

}  // namespace zv::test
