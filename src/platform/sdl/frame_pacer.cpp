/*
 * Sleeps between frames so they come no faster than the set rate, using a deadline that moves one
 * period per frame.
 */
#include "platform/sdl/frame_pacer.h"

#include <thread>

namespace zv::sdl {

void FramePacer::set_rate(int frames_per_second)
{
    period_ = frames_per_second > 0
                  ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frames_per_second))
                  : Clock::duration{};
    next_ = Clock::now() + period_;
}

void FramePacer::wait_for_next_frame()
{
    if (period_ == Clock::duration{})
        return;
    const Clock::time_point now = Clock::now();
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        // Moving the deadline on from itself rather than from now stops small oversleeps from
        // adding up.
        next_ += period_;
    } else {
        next_ = now + period_;
    }
}

}  // namespace zv::sdl
