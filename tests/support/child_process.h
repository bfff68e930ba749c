#pragma once
// Runs part of a test in a forked child, for what must not touch the test process itself: a
// file-size limit, or the rights of an ordinary user when the tests run as root.
#include <cstdint>
#include <functional>

namespace zv::test {

enum class ChildRights {
    same,        // the test process's own
    unprivileged // root becomes "nobody", so that permission bits hold; others stay as they are
};

// What `run_in_child` gives when root could not give up its rights here.
constexpr int child_could_not_drop_rights = 77;
// What the child exits with when `body` throws, so the exception never reaches the test
// runner's copy in the child.
constexpr int child_threw = 78;

// `body`'s result as the child's exit code, or 128 + the signal that ended the child. The
// child leaves by _exit, so nothing of the test process is flushed or torn down twice.
int run_in_child(const std::function<int()>& body, ChildRights rights = ChildRights::same);

// For a child only: files limited to `bytes`, and the limit's signal back at its default, as
// in a program that has just started (a runtime started after this must deal with it).
bool start_with_file_size_limit(std::uint64_t bytes);

}  // namespace zv::test
