// Keyboard state per poll, release edges, and joystick directions, through the headless
// back end's frame-by-frame script.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

namespace zv {
namespace {

class InputTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Runtime rt{backend};

    // Polls once per frame for `frames` frames, collecting f() after each poll.
    template <typename F>
    std::vector<int> per_frame(int frames, F f)
    {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            rt.keyboard_poll();
            out.push_back(f());
            rt.present_frame();
        }
        return out;
    }
};

TEST_F(InputTest, KeyDownFollowsTheScriptByFrame)
{
    backend.script_keys(2, 3, {key::space});
    EXPECT_EQ(per_frame(6, [&] { return rt.key_down(key::space); }), (std::vector<int>{0, 0, 1, 1, 0, 0}));
}

TEST_F(InputTest, KeyDownIsTheStateAtTheLastPollOnly)
{
    backend.hold_key(key::a);
    EXPECT_EQ(rt.key_down(key::a), 0);
    rt.keyboard_poll();
    backend.release_key(key::a);
    EXPECT_EQ(rt.key_down(key::a), 1);
}

TEST_F(InputTest, AnyKeyCoversCodes0To254Only)
{
    struct Case {
        int code;
        int any;
    } cases[] = {{0, 1}, {key::escape, 1}, {key::del, 1}, {254, 1}, {255, 0}};
    for (const Case& c : cases) {
        backend.release_all_keys();
        backend.hold_key(c.code);
        rt.keyboard_poll();
        EXPECT_EQ(rt.key_down(-1), c.any) << c.code;
    }
    backend.release_all_keys();
    rt.keyboard_poll();
    EXPECT_EQ(rt.key_down(-1), 0);
}

TEST_F(InputTest, OutOfRangeCodesAreNeverDown)
{
    backend.hold_key(255);
    rt.keyboard_poll();
    EXPECT_EQ(rt.key_down(256), 0);
    EXPECT_EQ(rt.key_down(-2), 0);
    EXPECT_EQ(rt.key_released(300), 0);
}

TEST_F(InputTest, KeyReleasedFiresOnceForEachRelease)
{
    backend.script_keys(1, 2, {key::enter});
    backend.script_keys(5, 5, {key::enter});
    EXPECT_EQ(per_frame(8, [&] { return rt.key_released(key::enter); }),
              (std::vector<int>{0, 0, 0, 1, 0, 0, 1, 0}));
}

TEST_F(InputTest, KeyReleasedNeedsAnEarlierCallThatSawTheKeyHeld)
{
    backend.script_keys(0, 1, {key::escape});
    // No call sees Escape held, so its release goes unnoticed.
    EXPECT_EQ(per_frame(4, [&] { return rt.key_down(key::escape); }), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(rt.key_released(key::escape), 0);
    // Another code's calls don't count for this one.
    backend.script_keys(4, 4, {key::escape});
    EXPECT_EQ(per_frame(2, [&] { return rt.key_released(key::space); }), (std::vector<int>{0, 0}));
    EXPECT_EQ(rt.key_released(key::escape), 0);
}

TEST_F(InputTest, JoystickDirectionsPastTheDeadZone)
{
    backend.set_joystick_present(true);
    struct Case {
        int axis;
        int direction;
    } cases[] = {{-1000, -1}, {-251, -1}, {-250, 0}, {0, 0}, {250, 0}, {251, 1}, {1000, 1}};
    for (const Case& c : cases) {
        backend.set_joystick_axes(c.axis, -c.axis);
        rt.joystick_poll();
        EXPECT_EQ(rt.joystick_x_direction(), c.direction) << c.axis;
        EXPECT_EQ(rt.joystick_y_direction(), -c.direction) << c.axis;
    }
}

TEST_F(InputTest, JoystickButtonsAndAbsence)
{
    backend.set_joystick_present(true);
    backend.set_joystick_button(2, true);
    EXPECT_EQ(rt.joystick_button_down(1), 0);
    EXPECT_EQ(rt.joystick_button_down(2), 1);
    backend.set_joystick_present(false);
    backend.set_joystick_axes(1000, 1000);
    EXPECT_EQ(rt.joystick_init(), 0);
    EXPECT_EQ(rt.joystick_button_down(2), 0);
    EXPECT_EQ(rt.joystick_x_direction(), 0);
}

}  // namespace
}  // namespace zv
