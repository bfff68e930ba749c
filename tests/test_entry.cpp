#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text.h"
#include "scores/entry.h"
#include "support/game_rig.h"
#include "support/test_images.h"

namespace zv {
namespace {

using test::RunEnd;
using Frames = std::vector<std::vector<int>>;  // the keys held in each frame, from the page's first

class EntryPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.park_stars_off_screen();
        g().highscores.entry_player = 1;
    }

    Game& g() { return rig.g; }

    // Plays `frames` from the page's first frame, then a frame with no key and Return.
    RunEnd run_page(void (*page)(Game&), const Frames& frames, bool end_with_return = true)
    {
        int frame = rig.backend.frames_presented();
        for (const std::vector<int>& keys : frames) {
            for (int code : keys)
                rig.backend.script_keys(frame, frame, {code});
            ++frame;
        }
        if (end_with_return)
            rig.backend.tap_key(frame + 1, key::enter);
        return rig.run_frames(10000, [&] { page(g()); });
    }

    std::string typed_name(const Frames& frames)
    {
        EXPECT_EQ(run_page(name_entry, frames), RunEnd::returned);
        return g().highscores.entry_text;
    }

    test::GameRig rig;
};

// Each letter pressed for one frame and released for the next.
Frames tapped(const std::vector<int>& codes)
{
    Frames frames{{}};
    for (int code : codes) {
        frames.push_back({code});
        frames.push_back({});
    }
    return frames;
}

struct Typing {
    const char* what;
    Frames frames;
    std::string name;
};

class NameTyping : public EntryPages, public ::testing::WithParamInterface<Typing> {};

TEST_P(NameTyping, GivesTheName)
{
    EXPECT_EQ(typed_name(GetParam().frames), GetParam().name);
}

const Frames twenty_two_letters = tapped(std::vector<int>(22, key::q));

INSTANTIATE_TEST_SUITE_P(EntryPages, NameTyping, ::testing::Values(
    Typing{"letters", tapped({key::a, key::c, key::e}), "ACE"},
    Typing{"nothing_typed", {}, "Again a Nobody"},
    Typing{"one_blank_stays", tapped({key::space}), " "},
    Typing{"twenty_second_dropped", twenty_two_letters, std::string(21, 'Q')},
    Typing{"backspace_on_empty", tapped({key::backspace, key::a}), "A"},
    Typing{"backspace_replaces_last", tapped({key::a, key::b, key::backspace, key::c}), "AC"},
    Typing{"backspace_and_letter_together", {{}, {key::a, key::backspace}, {}}, "A"},
    // The English Y place types Z and the English Z place types Y.
    Typing{"german_y_and_z", tapped({0x15, 0x2C}), "ZY"},
    Typing{"digits", tapped({key::d1, key::d2, key::d3, key::d4, key::d5, key::d6, key::d7, key::d8,
                             key::d9, key::d0}), "1234567890"},
    Typing{"shift_7_is_slash", {{}, {key::left_shift, key::d7}, {}, {key::right_shift, key::d7}, {}}, "//"},
    Typing{"shift_1_is_1", {{}, {key::left_shift, key::d1}, {}}, "1"},
    // The full stop comes when its key goes up: after the A pressed while it was still down.
    Typing{"full_stop_on_release", {{}, {key::period}, {key::period, key::a}, {}, {}}, "A."},
    Typing{"dash_on_release", {{}, {key::slash}, {key::slash}, {}, {}}, "-"},
    // With Shift still down the latch cannot clear, so B is lost.
    Typing{"shift_held_while_typing", {{}, {key::left_shift, key::a}, {key::left_shift}, {key::left_shift, key::b},
                                       {}, {key::c}, {}}, "AC"},
    // Several keys in one frame: the last row in the table's order wins.
    Typing{"last_row_wins", {{}, {key::a, key::z, key::d3, key::space}, {}}, " "}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EntryPages, ReturnHeldFromThePreviousPageDoesNotEndIt)
{
    rig.backend.script_keys(0, 9, {key::enter});
    rig.backend.tap_key(11, key::enter);
    ASSERT_EQ(run_page(name_entry, {}, false), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 12);
    EXPECT_EQ(g().highscores.entry_text, "Again a Nobody");
}

TEST_F(EntryPages, ALetterHeldFromThePreviousPageIsNotTyped)
{
    rig.backend.script_keys(0, 9, {key::a});
    EXPECT_EQ(typed_name(Frames(12)), "Again a Nobody");
    EXPECT_EQ(rig.backend.frames_presented(), 14);
}

struct Address {
    const char* what;
    Frames frames;
    std::string typed;
    std::string url;
};

class AddressTyping : public EntryPages, public ::testing::WithParamInterface<Address> {};

TEST_P(AddressTyping, GivesTheAddress)
{
    ASSERT_EQ(run_page(url_entry, GetParam().frames), RunEnd::returned);
    EXPECT_EQ(g().highscores.entry_text, GetParam().typed);
    EXPECT_EQ(g().online.submit_url, GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(EntryPages, AddressTyping, ::testing::Values(
    Address{"empty_gives_web_host", {}, "zentrova.example", "Http://zentrova.example"},
    Address{"digit_refused_first_not_after", tapped({key::d1, key::a, key::d1}), "A1", "Http://A1"},
    Address{"blank_never_taken", tapped({key::space, key::a, key::space, key::b}), "AB", "Http://AB"},
    Address{"full_stop_slash_dash", {{}, {key::a}, {}, {key::period}, {}, {key::left_shift, key::d7}, {},
                                     {key::slash}, {}, {key::b}, {}}, "A./-B", "Http://A./-B"}),
    [](const auto& info) { return std::string(info.param.what); });

// A refused key sets the latch like any other: the A pressed with the blank still down waits.
TEST_F(EntryPages, ARefusedKeyStillLatches)
{
    ASSERT_EQ(run_page(url_entry, {{}, {key::space}, {key::space, key::a}, {}}), RunEnd::returned);
    EXPECT_EQ(g().online.submit_url, "Http://zentrova.example");
}

TEST_F(EntryPages, F12SavesOnTheNamePageOnly)
{
    const Frames quiet(4);
    rig.backend.script_keys(0, 2, {key::f12});
    ASSERT_EQ(run_page(name_entry, quiet), RunEnd::returned);
    EXPECT_TRUE(rig.rt.program_name_taken("Screenshot 2.bmp"));
    EXPECT_FALSE(rig.rt.program_name_taken("Screenshot 3.bmp"));

    rig.backend.script_keys(rig.backend.frames_presented(), rig.backend.frames_presented() + 2, {key::f12});
    ASSERT_EQ(run_page(url_entry, quiet), RunEnd::returned);
    EXPECT_FALSE(rig.rt.program_name_taken("Screenshot 3.bmp"));
}

struct Shown {
    const char* what;
    void (*page)(Game&);
    int player;
    std::vector<std::pair<std::pair<int, int>, std::string>> lines;  // second frame, after an A
};

class EntryText : public EntryPages, public ::testing::WithParamInterface<Shown> {};

// The second frame, with an A typed in it and the cursor mark showing, against the same lines
// drawn on their own.
TEST_P(EntryText, SecondFrameShowsTheLinesExactly)
{
    test::load_picture(rig.rt, 116, 320, 48, [](int x, int y) {
        return test::rgb_for_565(static_cast<std::uint16_t>(1000 + (y / 16) * 20 + x / 16));
    });
    g().highscores.entry_player = GetParam().player;
    g().p1.score = 12345;
    g().p2.score = -7;
    g().page.text_phase = 300;
    rig.backend.tap_key(1, key::a);
    ASSERT_EQ(rig.run_frames(2, [&] { GetParam().page(g()); }), RunEnd::frame_limit);
    const std::vector<std::uint16_t> shown = rig.backend.last_frame();

    rig.rt.fill_back_buffer(0, 0, 0);
    for (const auto& [where, text] : GetParam().lines)
        draw_wavy_text(g(), where.first, where.second, text, 300 + 23, 158, 108);
    const std::vector<std::uint16_t> expected(rig.rt.back_buffer(), rig.rt.back_buffer() + screen_width * screen_height);
    EXPECT_TRUE(shown == expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(EntryPages, EntryText, ::testing::Values(
    // Heading of 36 letters: centred x 24, drawn 8 further left.
    Shown{"name_player_1", name_entry, 1, {
        {{16, 250}, "Whats your Name Player 1,Score 12345"},
        {{272, 340}, "( A\" )"},
        {{0, 430}, "When its finished press Enter to cont."}}},
    Shown{"name_player_2", name_entry, 2, {
        {{40, 250}, "Whats your Name Player 2,Score -7"},
        {{272, 340}, "( A\" )"},
        {{0, 430}, "When its finished press Enter to cont."}}},
    Shown{"address", url_entry, 2, {
        {{0, 250}, "Enter the URL of your Website Player 2"},
        {{256, 340}, "Http://A\""},
        {{120, 430}, "or leave the line empty."}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zv
