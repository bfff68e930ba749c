#pragma once
// A whole game on the headless back end, for tests that drive the real game code:
//
//   GameRig rig;
//   rig.backend.script_keys(10, 12, {zv::key::enter});
//   rig.run_frames(100, [&] { zv::title_loop(rig.g); });
//   EXPECT_EQ(rig.g.title.selected, ...);
#include <functional>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "program/game.h"

namespace zv::test {

// How a run handed back control.
enum class RunEnd {
    returned,      // the function returned by itself
    frame_limit,   // the back end stopped it (frame limit or an idle launcher window)
    program_end,   // end_program was called
};

struct GameRig {
    HeadlessBackend backend;
    Runtime rt{backend};
    Game g{rt};

    // Fixed seed, so every scripted run replays the same.
    explicit GameRig(std::uint32_t seed = 1) { rt.random_seed(seed); }

    // Runs `fn` until it returns, ends the program, or `frames` more frames were presented.
    RunEnd run_frames(int frames, const std::function<void()>& fn);
    // Runs `fn` with no frame limit beyond the one already set.
    RunEnd run(const std::function<void()>& fn);

    // The stars' x row allocated as the start-up does, every star far right of the screen, so
    // pages and menus show no star in their first frames.
    void park_stars_off_screen();

    int exit_code = 0;  // of the last ProgramEnd
};

}  // namespace zv::test
