#pragma once
// Moments inside the file service where a test does what another user of the folder, or bad
// luck, could do at that very moment: no race to win, so the fault shows on every run. The game
// never sets them.
#include <functional>

namespace zv::file_testing {

// Called each time the service has just taken hold of a name on the way to the file, before it
// looks at what it holds.
extern std::function<void()> on_name_held;
// Stands in for fsync when set.
extern std::function<int(int fd)> sync;

}  // namespace zv::file_testing
