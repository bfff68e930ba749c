/*
 * Tests the high-score table. They check row formatting, the name pages and table page that
 * record_highscores shows, which scores qualify, and saving to and loading from score.dat. The
 * HighscoreFlow fixture starts sound so that plays can count sample plays by handle, and type_name
 * schedules key taps frame by frame before record runs the flow. Saving is also tested under a
 * file-size limit in a child process, and with two game copies sharing one folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "game/text.h"
#include "scores/highscores.h"
#include "scores/table_page.h"
#include "support/child_process.h"
#include "support/game_rig.h"
#include "support/test_images.h"

namespace zv {
namespace {

using test::RunEnd;
using Bytes = std::vector<std::uint8_t>;

// A score of fewer than three digits leaves its column, and so the row, short of 39.
TEST(HighscoreRow, FourColumnsCutToTheirWidths)
{
    struct Case {
        int place;
        std::string name;
        int score;
        std::string row;
    };
    // Column widths: place 4, then the name with a space and dots to 20, two spaces, and the score
    // padded to 13, for 4 + 20 + 2 + 13 = 39. A 21-letter name is cut to 20, leaving no space or
    // dots. INT_MIN's 11 characters keep 2 spaces. It is written as -2147483647 - 1 because
    // 2147483648 is not an int literal.
    const Case cases[] = {
        {1, "ACE", 1234, "1   ACE " + std::string(16, '.') + "  1234" + std::string(9, ' ')},
        {10, "Again a Nobody", 200, "10  Again a Nobody " + std::string(5, '.') + "  200" + std::string(10, ' ')},
        {3, "ABCDEFGHIJKLMNOPQRSTU", 5, "3   ABCDEFGHIJKLMNOPQRST  5" + std::string(10, ' ')},
        {2, "", -2147483647 - 1, "2    " + std::string(19, '.') + "  -2147483648  "},
    };
    for (const Case& c : cases) {
        const std::string row = highscore_row(c.place, c.name, c.score);
        EXPECT_EQ(row, c.row) << c.name;
    }
}

// A game on the headless back end with sound on, the table as start-up leaves it and stars
// that stay off the screen.
class HighscoreFlow : public ::testing::Test {
protected:
    // Stars parked off screen keep them out of frames compared pixel by pixel. Sound is started
    // and loaded so that sample_handle gives real handles to count.
    void SetUp() override
    {
        rig.park_stars_off_screen();
        create_highscore_arrays(g().highscores);
        start_sound(g());
        load_sounds(g());
    }

    Game& g() { return rig.g; }

    // Counts recorded play calls whose first argument is the handle of that sample index.
    int plays(int index)
    {
        const int handle = *g().sound.sample_handle(index);
        const auto& calls = rig.rt.sound().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const SoundCall& c) {
            return c.operation == "play" && !c.arguments.empty() && c.arguments[0] == handle;
        }));
    }

    // Types `letters` on a name page that starts at `frame` and ends it with Return; the
    // frame at which the next page starts.
    int type_name(int frame, const std::vector<int>& letters)
    {
        ++frame;  // the page's first frame clears its latch
        for (int code : letters) {
            // One letter per frame with a skipped frame after it, so each key is seen up before
            // the next. Worked: starting at 0 with one letter gives A at 1, Return at 3, and 4
            // returned.
            rig.backend.tap_key(frame, code);
            frame += 2;
        }
        rig.backend.tap_key(frame, key::enter);
        return frame + 1;
    }

    // Sets both scores and runs the whole flow, with a limit of 20000 frames.
    RunEnd record(int p1_score, int p2_score)
    {
        g().p1.score = p1_score;
        g().p2.score = p2_score;
        return rig.run_frames(20000, [&] { record_highscores(g()); });
    }

    // Joins names first..last with "|"; index 10 is the slot past the ten shown.
    std::string names(int first, int last)
    {
        std::string out;
        for (int i = first; i <= last; ++i)
            out += g().highscores.hs_names[i] + "|";
        return out;
    }

    std::filesystem::path score_file() { return rig.rt.program_dir() + "score.dat"; }

    test::GameRig rig;
};

// With no file, the ten built-in entries run 2000, 1800 … 200. Scores of 0 show only the table
// page for 2000 frames. The table is then written: 260 bytes, equal to encode_score_file of the
// table.
TEST_F(HighscoreFlow, WithoutAFileTheBuiltInTableIsShownAndThenSaved)
{
    ASSERT_FALSE(std::filesystem::exists(score_file()));
    load_highscores(g());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g().highscores.hs_names[i], "  zentrova.example  ");
        EXPECT_EQ(g().highscores.hs_scores[i], 2000 - 200 * i);
    }
    ASSERT_EQ(record(0, 0), RunEnd::returned);
    ASSERT_TRUE(std::filesystem::exists(score_file()));
    EXPECT_EQ(std::filesystem::file_size(score_file()), 260u);
    EXPECT_EQ(*rig.rt.read_program_file("score.dat"), encode_score_file(g().highscores));
    EXPECT_EQ(rig.backend.frames_presented(), 2000);  // only the table page
}

struct Qualifying {
    const char* what;
    int p1, p2;
    std::vector<int> p1_name, p2_name;  // keys typed; none: that player is not asked
    // First table index compared through names and scores.
    int first_index;
    std::string names_from_there;       // entries first_index..9 and 10
    std::array<int, 11> scores;
};

class HighscoreQualifying : public HighscoreFlow, public ::testing::WithParamInterface<Qualifying> {};

// Presented frames must be exactly the name pages' frames plus 2000 for the table page. Then
// entries first_index..10 and all 11 scores are checked.
TEST_P(HighscoreQualifying, OnlyAScoreAboveTheTenthEnters)
{
    const Qualifying& c = GetParam();
    load_highscores(g());
    int frame = 0;
    if (!c.p1_name.empty())
        frame = type_name(frame, c.p1_name);
    if (!c.p2_name.empty())
        frame = type_name(frame, c.p2_name);
    ASSERT_EQ(record(c.p1, c.p2), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), frame + 2000) << "name pages shown";
    EXPECT_EQ(names(c.first_index, 10), c.names_from_there);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(g().highscores.hs_scores[i], c.scores[static_cast<std::size_t>(i)]) << i;
}

// A built-in name followed by the separator names() adds.
const std::string builtin = "  zentrova.example  |";

std::string builtins(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += builtin;
    return out;
}

// equal_to_tenth shows that 200 does not beat a tenth of 200: no page is shown and slot 10 ends
// empty with 0. With 201 the entry goes to index 9 and 200 moves to slot 10.
INSTANTIATE_TEST_SUITE_P(HighscoreFlow, HighscoreQualifying, ::testing::Values(
    Qualifying{"equal_to_tenth", 200, 0, {}, {}, 9, builtin + "|",
               {2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 200, 0}},
    Qualifying{"one_above_tenth", 201, 0, {key::a}, {}, 9, "A|" + builtin,
               {2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 201, 200}},
    Qualifying{"above_first", 5000, 0, {key::a}, {}, 0, "A|" + builtins(10),
               {5000, 2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 200}},
    // Both enter: player 2 stands directly below player 1.
    Qualifying{"same_score_both_enter", 1500, 1500, {key::a}, {key::b}, 3, "A|B|" + builtins(6),
               {2000, 1800, 1600, 1500, 1500, 1400, 1200, 1000, 800, 600, 400}},
    // Player 1's entry became the tenth, so the same score no longer beats it.
    Qualifying{"same_score_second_shut_out", 201, 201, {key::a}, {}, 9, "A|" + builtin,
               {2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 201, 200}},
    // Player 1 pushes the old tenth (200) out, so player 2's 300 no longer beats the tenth.
    Qualifying{"tenth_raised_by_player_1", 1900, 300, {key::a}, {}, 1, "A|" + builtins(9),
               {2000, 1900, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 200}}),
    [](const auto& info) { return std::string(info.param.what); });

// Offline, the table page starts right after the name page's Return, and no connection is tried.
TEST_F(HighscoreFlow, OfflineNoQuestionFollowsTheName)
{
    load_highscores(g());
    rig.backend.set_internet_connected(false);
    const int table_start = type_name(0, {key::a});
    ASSERT_EQ(record(3000, 0), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), table_start + 2000);
    EXPECT_TRUE(rig.backend.net_connects().empty());
}

// The disk fills up (here: a file-size limit) while the table is saved.
TEST_F(HighscoreFlow, AFailedSaveLeavesTheOldFileAsItWas)
{
    // A table of "OLD" entries scored 100 down to 91 is written first.
    HighScoreTable old;
    create_highscore_arrays(old);
    for (int i = 0; i < 10; ++i) {
        old.hs_names[i] = "OLD";
        old.hs_scores[i] = 100 - i;
    }
    const Bytes old_bytes = encode_score_file(old);
    ASSERT_TRUE(rig.rt.write_program_file("score.dat", old_bytes));
    // The child caps file size at half the old file, then enters 500 as "N", which beats 100. Exit
    // 1 means the entry was lost from memory. A save that hits the cap unhandled ends the child
    // with 128 + SIGXFSZ. The parent then checks that score.dat is unchanged.
    const int child = test::run_in_child([&] {
        // Exit code 2: the limit could not be set.
        if (!test::start_with_file_size_limit(old_bytes.size() / 2))
            return 2;
        test::GameRig started;
        started.backend.set_program_dir(rig.rt.program_dir());
        started.park_stars_off_screen();
        create_highscore_arrays(started.g.highscores);
        load_highscores(started.g);
        started.backend.tap_key(1, key::n);
        started.backend.tap_key(3, key::enter);
        started.g.p1.score = 500;
        if (started.run_frames(20000, [&] { record_highscores(started.g); }) != RunEnd::returned)
            return 3;
        return started.g.highscores.hs_names[0] == "N" ? 0 : 1;
    });
    EXPECT_EQ(child, 0) << "1: the table in memory lost the entry; " << 128 + SIGXFSZ << ": ended by the size limit";
    EXPECT_EQ(*rig.rt.read_program_file("score.dat"), old_bytes);
}

// Two copies of the game share the folder, both started before either game ended. Copy B's
// later save, whether its game qualified or not, keeps copy A's new entry, and each copy then
// shows what it wrote.
TEST_F(HighscoreFlow, ACopysSaveKeepsTheEntriesAnotherCopySavedMeanwhile)
{
    struct Case {
        const char* what;
        int b_score;
        std::string b_top;  // names 0..2 after B's save
    };
    const Case cases[] = {
        {"b_did_not_qualify", 0, "A|" + builtin_highscore_name() + "|" + builtin_highscore_name() + "|"},
        {"b_qualified_lower", 1900, "A|" + builtin_highscore_name() + "|B|"},
        // B beat its own tenth (200) but only ties the tenth of A's table (400): it stays out.
        {"b_tied_the_new_tenth", 400, "A|" + builtin_highscore_name() + "|" + builtin_highscore_name() + "|"},
        {"b_qualified_higher", 3000, "B|A|" + builtin_highscore_name() + "|"},
    };
    // Each case removes the file, so both copies load the same built-in table before either saves.
    // A enters 2500 as "A" and saves. B then plays from its stale table. Worked: after A's save
    // the tenth is 400, so B's 400 only ties it and stays out.
    for (const Case& c : cases) {
        std::filesystem::remove(score_file());
        test::GameRig copy_b;
        copy_b.backend.set_program_dir(rig.rt.program_dir());
        copy_b.park_stars_off_screen();
        create_highscore_arrays(copy_b.g.highscores);
        load_highscores(g());
        load_highscores(copy_b.g);

        // The same rig runs in every case, so A's name page starts at the frames presented so far.
        type_name(rig.backend.frames_presented(), {key::a});
        ASSERT_EQ(record(2500, 0), RunEnd::returned) << c.what;

        copy_b.backend.tap_key(1, key::b);
        copy_b.backend.tap_key(3, key::enter);
        copy_b.g.p1.score = c.b_score;
        ASSERT_EQ(copy_b.run_frames(20000, [&] { record_highscores(copy_b.g); }), RunEnd::returned) << c.what;

        HighScoreTable on_disk;
        create_highscore_arrays(on_disk);
        decode_score_file(*rig.rt.read_program_file("score.dat"), on_disk);
        std::string top;
        for (int i = 0; i < 3; ++i)
            top += on_disk.hs_names[i] + "|";
        EXPECT_EQ(top, c.b_top) << c.what;
        // B's table in memory must be exactly what it wrote.
        EXPECT_EQ(encode_score_file(copy_b.g.highscores), encode_score_file(on_disk)) << c.what;
    }
}

TEST_F(HighscoreFlow, SavedTableLoadsBackInTheNextRun)
{
    load_highscores(g());
    type_name(0, {key::a, key::c, key::e});
    ASSERT_EQ(record(1234, 0), RunEnd::returned);

    // A fresh Runtime and Game over the same back end read the saved file. 1234 lands at index 4,
    // below 1400.
    Runtime next_rt{rig.backend};
    Game next{next_rt};
    create_highscore_arrays(next.highscores);
    load_highscores(next);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(next.highscores.hs_names[i], g().highscores.hs_names[i]) << i;
        EXPECT_EQ(next.highscores.hs_scores[i], g().highscores.hs_scores[i]) << i;
    }
    EXPECT_EQ(next.highscores.hs_names[4], "ACE");
}

class TablePage : public HighscoreFlow {
protected:
    // Runs the table page alone, with a frame limit.
    RunEnd show(int frames = 10000) { return rig.run_frames(frames, [&] { highscore_screen(g()); }); }
};

// A key held throughout never ends the page. After 2000 frames it returns without the select
// sound, having raised text_phase by one per frame and set the menu wave values.
TEST_F(TablePage, LeftAloneItEndsSilentlyAfter2000FramesAndSetsTheMenuWave)
{
    load_highscores(g());
    g().page.text_phase = 500;
    g().title.wave.menu_wave_amp = {1, 1, 1, 1, 1};
    rig.backend.hold_key(key::a);  // held throughout: never ends the page
    ASSERT_EQ(show(), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 2000);
    EXPECT_EQ(plays(2), 0);
    EXPECT_EQ(g().page.text_phase, 500 + 2000);  // one phase step per frame
    EXPECT_EQ(g().title.wave.menu_wave_amp, (std::array<int, 5>{25, 40, 50, 70, 40}));
    EXPECT_EQ(g().title.wave.menu_wave_step, (std::array<int, 5>{230, 230, 230, 230, 230}));
}

// Enter, held from frame 0 to 29, is ignored. Space at frame 31, after the release, ends the page
// with 32 frames presented and one select sound.
TEST_F(TablePage, AKeyHeldFromBeforeMustBeReleasedFirst)
{
    load_highscores(g());
    rig.backend.script_keys(0, 29, {key::enter});
    rig.backend.script_keys(31, 40, {key::space});
    ASSERT_EQ(show(), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 32);
    EXPECT_EQ(plays(2), 1);
}

// F12 held from the start only saves; pressed again after all keys were up it saves and ends.
TEST_F(TablePage, F12SavesEveryFrameItIsHeld)
{
    // Frames 0..2 save Screenshots 0 to 2. Keys are up at 3 and 4, so F12 at 5 saves Screenshot 3
    // and ends the page after 6 frames. No Screenshot 4 exists.
    load_highscores(g());
    rig.backend.script_keys(0, 2, {key::f12});
    rig.backend.script_keys(5, 5, {key::f12});
    ASSERT_EQ(show(), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 6);
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(rig.rt.program_name_taken("Screenshot " + std::to_string(n) + ".bmp")) << n;
    EXPECT_FALSE(rig.rt.program_name_taken("Screenshot 4.bmp"));
    EXPECT_EQ(plays(2), 1);
}

TEST_F(TablePage, FirstFrameShowsTheTenRows)
{
    // Gives each 16-pixel block of the picture its own 565 value, so any stray copy of it would
    // change the frame.
    test::load_picture(rig.rt, 116, 320, 48, [](int x, int y) {
        return test::rgb_for_565(static_cast<std::uint16_t>(1000 + (y / 16) * 20 + x / 16));
    });
    load_highscores(g());
    g().highscores.hs_names[0] = "ACE";
    g().highscores.hs_scores[0] = 99999;
    g().page.text_phase = 77;
    ASSERT_EQ(show(1), RunEnd::frame_limit);
    const std::vector<std::uint16_t> shown = rig.backend.last_frame();

    // The expected frame is black with the ten rows drawn at x 60, y 190 + 28i, phase 77. Anything
    // else the page drew in its first frame would break the whole-screen comparison.
    rig.rt.fill_back_buffer(0, 0, 0);
    for (int i = 0; i < 10; ++i)
        draw_wavy_text(g(), 60, 190 + 28 * i, highscore_row(i + 1, g().highscores.hs_names[i], g().highscores.hs_scores[i]),
                       77, 159, 109);
    const std::vector<std::uint16_t> expected(rig.rt.back_buffer(), rig.rt.back_buffer() + screen_width * screen_height);
    EXPECT_TRUE(shown == expected);
}

}  // namespace
}  // namespace zv
