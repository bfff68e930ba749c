#pragma once

namespace zv {

// The launcher's two choices, handed to the start-up; never saved.
struct LaunchOptions {
    int windowed_mode = 0;   // 0 full screen, 1 windowed
    int sound_disabled = 0;  // nonzero: the "NO Sound" box was ticked and "Start" pressed
};

}  // namespace zv
