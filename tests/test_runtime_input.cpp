// Keyboard state per poll (the rule that turns a back end's held keys and presses into what
// the game reads), release edges, and joystick directions, through the headless back end's
// frame-by-frame script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A back end that reports exactly the keys a test gives for the next read.
class ReportingBackend : public HeadlessBackend {
public:
    KeyStates held{};
    KeyStates pressed{};

    void read_keyboard(KeyStates& held_now, KeyStates& pressed_since) override
    {
        held_now = held;
        pressed_since = pressed;
    }
};

// The rule every back end's reports go through: a key pressed and let go between two polls is
// down at the next poll, and Pause is down at the first poll after each press only.
TEST(KeyboardRule, TapsBetweenPollsAndPauseOncePerPress)
{
    // What a back end reports at one poll, and which keys the poll must give as down.
    struct Poll {
        std::vector<int> pressed;
        std::vector<int> held;
        std::vector<int> down;
    };
    struct Case {
        std::string name;
        std::vector<Poll> polls;
    };
    const int p = key::pause, space = key::space, f12 = key::f12;
    const std::vector<Case> cases = {
        {"a tap between two polls is down at the next poll only", {{{space}, {}, {space}}, {{}, {}, {}}}},
        {"taps of several keys in one frame all count", {{{space, f12, p}, {}, {space, f12, p}}}},
        {"a held key is down at every poll", {{{f12}, {f12}, {f12}}, {{}, {f12}, {f12}}, {{}, {}, {}}}},
        {"ten Pause taps, one before each poll, are ten presses",
         {{{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}},
          {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}}},
        {"a held Pause is down at the poll after its press only",
         {{{p}, {p}, {p}}, {{}, {p}, {}}, {{}, {p}, {}}, {{}, {}, {}}, {{p}, {p}, {p}}}},
        {"a tap after a held Pause was let go is a new press", {{{p}, {p}, {p}}, {{p}, {}, {p}}, {{}, {}, {}}}},
        {"a Pause held with no press reported counts once", {{{}, {p}, {p}}, {{}, {p}, {}}}},
        {"nothing pressed, nothing down", {{{}, {}, {}}}},
    };
    for (const Case& c : cases) {
        ReportingBackend backend;
        Runtime rt{backend};
        for (std::size_t i = 0; i < c.polls.size(); ++i) {
            const Poll& poll = c.polls[i];
            backend.held.fill(0);
            backend.pressed.fill(0);
            for (int code : poll.held)
                backend.held[static_cast<std::size_t>(code)] = 1;
            for (int code : poll.pressed)
                backend.pressed[static_cast<std::size_t>(code)] = 1;
            rt.keyboard_poll();
            std::vector<int> down;
            for (int code = 0; code < 256; ++code)
                if (rt.key_down(code))
                    down.push_back(code);
            EXPECT_EQ(down, poll.down) << c.name << ", poll " << i + 1;
        }
    }
}

// The test back end reports a press when a scripted key goes down, and a quick tap as a press
// with no key held, so game tests get what a player's keys give. Each frame polls twice, as the
// game does when Pause opens the pause page: the second poll reads what a player's keys give
// then, held keys still down, no press told again, a tapped key released.
TEST_F(InputTest, ScriptedPressesGoThroughTheKeyboardRule)
{
    backend.script_keys(2, 4, {key::pause, key::space});
    backend.quick_tap(6, key::pause);
    backend.quick_tap(6, key::period);
    backend.quick_tap(7, key::pause);
    struct Seen {
        int pause, space, period, period_released;
        bool operator==(const Seen&) const = default;
    };
    struct Frame {
        Seen first, second;  // the two polls
        bool operator==(const Frame&) const = default;
    };
    const auto poll = [&] {
        rt.keyboard_poll();
        return Seen{rt.key_down(key::pause), rt.key_down(key::space), rt.key_down(key::period),
                    rt.key_released(key::period)};
    };
    std::vector<Frame> seen;
    for (int frame = 0; frame < 9; ++frame) {
        const Seen first = poll();
        seen.push_back({first, poll()});
        rt.present_frame();
    }
    const std::vector<Frame> expected = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 1, 0, 0}, {0, 1, 0, 0}},
        {{0, 1, 0, 0}, {0, 1, 0, 0}}, {{0, 1, 0, 0}, {0, 1, 0, 0}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 0, 1, 0}, {0, 0, 0, 1}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    ASSERT_EQ(seen.size(), expected.size());
    const auto text = [](const Seen& s) {
        return "pause " + std::to_string(s.pause) + ", space " + std::to_string(s.space) + ", period "
               + std::to_string(s.period) + ", period released " + std::to_string(s.period_released);
    };
    for (std::size_t frame = 0; frame < seen.size(); ++frame)
        EXPECT_EQ(seen[frame], expected[frame]) << "frame " << frame << ": first poll " << text(seen[frame].first)
                                                << "; second poll " << text(seen[frame].second);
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
