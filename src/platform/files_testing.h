#pragma once
// Moments inside the file service where a test does what another user of the folder, or bad
// luck, could do at that very moment: no race to win, so the fault shows on every run. The game
// never sets them.
#include <functional>
#include <string>

namespace zv::file_testing {

// Called each time the service has just taken hold of a name on the way to a file (a folder, a
// link or the file itself), before it looks at what it holds.
extern std::function<void(const std::string& name)> on_name_held;
// Called with the name the service has picked for a new file of its own, just before it makes
// the file there.
extern std::function<void(const std::string& name)> on_new_name;
// Called with the name of the service's new file just before it is put in place of the one it
// replaces, after the service's last look that this is still the file it read, as it read it.
extern std::function<void(const std::string& name)> on_put_in_place;
// Stands in for the swap of two names in a folder when set: a test refuses it, as file systems
// that cannot swap names do.
extern std::function<int(int folder, const std::string& a, const std::string& b)> swap_names;
// Stand in for fsync and for syncfs when set.
extern std::function<int(int fd)> sync;
extern std::function<int(int fd)> sync_file_system;

}  // namespace zv::file_testing
