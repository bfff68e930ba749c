/*
 * Runs game code on the headless back end and tells how it ended: stopped at the frame limit,
 * ended by ProgramEnd with its exit code kept, or returned; other exceptions pass on to the
 * caller.
 */
#include "support/game_rig.h"

namespace zv::test {

RunEnd GameRig::run(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const HeadlessStop&) {
        return RunEnd::frame_limit;
    } catch (const ProgramEnd& end) {
        exit_code = end.exit_code;
        return RunEnd::program_end;
    }
    return RunEnd::returned;
}

RunEnd GameRig::run_frames(int frames, const std::function<void()>& fn)
{
    backend.stop_after(frames);
    const RunEnd end = run(fn);
    // Reset after every outcome, so a later run starts without this limit.
    backend.set_frame_limit(0);
    return end;
}

void GameRig::park_stars_off_screen()
{
    // Every star from 0 to 501 gets x 100000.
    g.star_x.array_alloc(501);
    for (int r = 0; r <= 501; ++r)
        g.star_x[r] = 100000;
}

}  // namespace zv::test
