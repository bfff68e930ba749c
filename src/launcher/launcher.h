#pragma once
#include <string>

#include "launcher/controls.h"
#include "platform/runtime.h"

namespace zv {

struct Game;

struct LauncherState {
    int launcher_window_id = 0;  // stays set after the window is gone: the shell's owner window
};

// The launcher's controls by number, in the order they are added (which is the tab order).
namespace launcher_control {
constexpr int exit = 1, start = 2, logo = 3, caption = 4, online_highscore = 5, windowed = 6,
              full_screen = 7, help = 8, no_sound = 9;
}

// Shows the launcher and waits for "Start" or a close request, which return to the start-up;
// "Exit" ends the program. Sets g.launch.windowed_mode and, on "Start", g.launch.sound_disabled.
void launcher_window(Game& g);

// The launcher's controls as the window first shows them.
ControlPanel launcher_controls();

// The second line of the launcher's caption: the build's date and time.
std::string launcher_version_line();

}  // namespace zv
