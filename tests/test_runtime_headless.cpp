// What game tests rely on from the headless back end and the game rig.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_rig.h"

namespace zv {
namespace {

using test::GameRig;
using test::RunEnd;

// The rig counts frames on from its running total, so the second call stops after 3 more, 8
// presented in all. A body that returns within its limit is reported as returned rather than as
// reaching the limit.
TEST(GameRig, RunFramesStopsABlockingLoopAfterThatManyMoreFrames)
{
    GameRig rig;
    // The loop never ends on its own, so only the rig's frame limit can stop it.
    auto endless = [&] {
        for (;;)
            rig.rt.present_frame();
    };
    EXPECT_EQ(rig.run_frames(5, endless), RunEnd::frame_limit);
    EXPECT_EQ(rig.backend.frames_presented(), 5);
    EXPECT_EQ(rig.run_frames(3, endless), RunEnd::frame_limit);
    EXPECT_EQ(rig.backend.frames_presented(), 8);
    // One frame presented against a limit of 3 lets the body return normally.
    EXPECT_EQ(rig.run_frames(3, [&] { rig.rt.present_frame(); }), RunEnd::returned);
}

TEST(GameRig, EndProgramIsReportedWithItsExitCode)
{
    GameRig rig;
    // end_program with no argument is reported as program_end, and the rig records exit code 0.
    EXPECT_EQ(rig.run([&] { rig.rt.end_program(); }), RunEnd::program_end);
    EXPECT_EQ(rig.exit_code, 0);
}

TEST(GameRig, SameSeedSameGame)
{
    // Two rigs built the same way draw the same twenty numbers, so every rig's runtime starts from
    // the same seed.
    GameRig a, b;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.rt.random_upto(999), b.rt.random_upto(999));
}

TEST(GameRig, ProgramFolderIsPrivateAndRemoved)
{
    // dir outlives the inner block, so the folder can still be checked after both rigs are
    // destroyed.
    std::string dir;
    {
        GameRig rig;
        dir = rig.rt.program_dir();
        ASSERT_TRUE(rig.rt.write_program_file("score.dat", {1, 2, 3}));
        // A second rig alive at the same time gets its own folder and does not see the first rig's
        // file.
        GameRig other;
        EXPECT_NE(other.rt.program_dir(), dir);
        EXPECT_FALSE(other.rt.program_name_taken("score.dat"));
    }
    // Leaving the block destroys both rigs, and the first rig's folder is gone with it.
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(HeadlessBackend, UiEventsComeInOrderAndAnIdleWindowStopsTheRun)
{
    HeadlessBackend backend;
    UiEvent click;
    click.type = UiEvent::Type::mouse_down;
    click.x = 12;
    backend.push_ui_event(click);
    backend.set_ui_idle_limit(3);
    UiEvent got;
    ASSERT_TRUE(backend.wait_ui_event(got, 50));
    EXPECT_EQ(got.type, UiEvent::Type::mouse_down);
    EXPECT_EQ(got.x, 12);
    // With an idle limit of 3, the first two empty waits return false and the third throws
    // HeadlessStop.
    EXPECT_FALSE(backend.wait_ui_event(got, 50));
    EXPECT_FALSE(backend.wait_ui_event(got, 50));
    EXPECT_THROW(backend.wait_ui_event(got, 50), HeadlessStop);
    EXPECT_EQ(backend.ticks_ms(), 150u);  // waiting takes virtual time
}

TEST(HeadlessBackend, FrameHookScriptsAnythingByFrame)
{
    HeadlessBackend backend;
    Runtime rt{backend};
    backend.set_joystick_present(true);
    // The hook sets the x axis to full at frame 2, so the first two polls read direction 0 and the
    // third and fourth read 1.
    backend.on_frame([](HeadlessBackend& b, int frame) {
        if (frame == 2)
            b.set_joystick_axes(1000, 0);
    });
    std::vector<int> directions;
    for (int i = 0; i < 4; ++i) {
        rt.joystick_poll();
        directions.push_back(rt.joystick_x_direction());
        rt.present_frame();
    }
    EXPECT_EQ(directions, (std::vector<int>{0, 0, 1, 1}));
}

}  // namespace
}  // namespace zv
