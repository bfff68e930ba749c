#pragma once
// Keeps the game at its frame rate whatever the display's refresh rate: every speed and timer
// of the game counts frames, so a faster monitor must not mean a faster game.
#include <chrono>

namespace zv::sdl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // 0 frames per second: no waiting.
    void set_rate(int frames_per_second);
    // Waits for the next frame's moment; a frame that came late is shown at once and the
    // count starts again from it, so the game never races to catch up.
    void wait_for_next_frame();

private:
    Clock::duration period_{};
    Clock::time_point next_{};
};

}  // namespace zv::sdl
