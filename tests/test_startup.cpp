/*
 * Runs the whole program and the after-game flow on the headless rig and checks what they leave
 * behind: sound calls, loaded sprites, window and display state, message boxes, exit codes and
 * whether the score file was written. Each test scripts its input first, using key taps, close
 * requests and per-frame hooks on the backend. It then calls run_program, which queues a close
 * event so the launcher hands over at once and runs a capped number of frames. Per-frame hooks,
 * and the snapshots from sprites_at_frames, must be set up before the run they are meant to watch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "program/main_program.h"
#include "support/game_rig.h"

namespace zv {
namespace {

using test::RunEnd;

// Sprite numbers expected to be loaded on the title screen, and below them the set expected during
// a game.
const std::set<int> title_set = {116, 117, 118, 119};
const std::set<int> game_set = {1,  2,  3,  4,  5,  8,  9,  10,  11,  12,  13,  14,  15,  16,  17,  18,  19, 20,
                                21, 22, 23, 95, 98, 99, 100, 101, 102, 111, 112, 113, 114, 115, 120, 121, 122, 123};

// Set union that takes a by value and merges b into it, so duplicates collapse: {1,2} + {2,3}
// gives {1,2,3}.
std::set<int> operator+(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// A whole run of the program on the headless machine. The launcher's window is closed at
// once, which hands over with the options as they stand.
class Startup : public ::testing::Test {
protected:
    Game& g() { return rig.g; }

    // The close event is queued before the run so the launcher's window closes on its first poll.
    // The result tells whether the frame cap was hit, the program ended or the body returned.
    RunEnd run_program(int frames)
    {
        rig.backend.push_ui_event({UiEvent::Type::close});
        return rig.run_frames(frames, [&] { main_program(rig.g); });
    }

    // Counts every recorded sound call whose operation matches, giving 0 when there are none.
    int sound_calls(const std::string& operation)
    {
        const auto& calls = rig.rt.sound().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const SoundCall& c) { return c.operation == operation; }));
    }

    // Only sprite slots 0 through 1000 inclusive are scanned, so a sprite loaded above 1000 would
    // not appear.
    std::set<int> loaded_sprites() const
    {
        std::set<int> out;
        for (int n = 0; n <= 1000; ++n)
            if (rig.rt.sprite(n) != nullptr)
                out.insert(n);
        return out;
    }

    // The sprites loaded when each listed frame has just been shown.
    void sprites_at_frames(std::set<int> frames)
    {
        // The map is held by a shared_ptr so the hook stored in the backend and the fixture's
        // snapshots see the same map. A later call points snapshots at a fresh map.
        auto seen = std::make_shared<std::map<int, std::set<int>>>();
        rig.backend.on_frame([this, frames, seen](HeadlessBackend&, int frame) {
            if (frames.count(frame))
                (*seen)[frame] = loaded_sprites();
        });
        snapshots = seen;
    }

    // The score file counts as written when the runtime reports the name "score.dat" as taken.
    bool score_file_written() { return rig.rt.program_name_taken("score.dat"); }

    // Null until sprites_at_frames has been called.
    std::shared_ptr<std::map<int, std::set<int>>> snapshots;
    test::GameRig rig;
};

// Expected call counts for one launch setting; modules_loaded also gives the expected count of
// init calls.
struct SoundCase {
    int sound_disabled;
    int samples_loaded;
    int modules_loaded;
};

class StartupSound : public Startup, public ::testing::WithParamInterface<SoundCase> {};

// With sound on, init and music_load run once, sample_load runs 12 times and the module is left at
// order 19. With sound off, no such calls happen and sound_ok and music_module stay zero.
TEST_P(StartupSound, SamplesAndModuleLoadOnlyWithSoundOn)
{
    g().launch.sound_disabled = GetParam().sound_disabled;
    ASSERT_EQ(run_program(1), RunEnd::frame_limit);
    EXPECT_EQ(sound_calls("init"), GetParam().modules_loaded);
    EXPECT_EQ(sound_calls("sample_load"), GetParam().samples_loaded);
    EXPECT_EQ(sound_calls("music_load"), GetParam().modules_loaded);
    if (GetParam().modules_loaded) {
        EXPECT_NE(g().sound.sound_ok, 0);
        EXPECT_EQ(rig.rt.sound().music_order(g().sound.music_module), 19);
    } else {
        EXPECT_EQ(g().sound.sound_ok, 0);
        EXPECT_EQ(g().sound.music_module, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupSound, ::testing::Values(SoundCase{0, 12, 1}, SoundCase{1, 0, 0}));

// After a single frame, the display mode, the requested refresh rate and the array bounds must
// already be set up, and no message box may have been shown.
TEST_F(Startup, PreparesTheRunBeforeTheFirstTitlePass)
{
    ASSERT_EQ(run_program(1), RunEnd::frame_limit);
    EXPECT_TRUE(rig.backend.fullscreen_open());
    EXPECT_EQ(rig.backend.refresh_rate_requested(), 60);
    EXPECT_EQ(g().star_max, 200);
    EXPECT_EQ(g().exhaust_max, 50);
    EXPECT_EQ(g().star_x.upper_bound(), 501);
    EXPECT_EQ(g().star_y.upper_bound(), 200);
    EXPECT_EQ(g().star_speed.upper_bound(), 200);
    for (const IntArray* a : {&g().p1_exhaust_x, &g().p1_exhaust_y, &g().exhaust_life, &g().p2_exhaust_x,
                              &g().p2_exhaust_y, &g().exhaust_c1, &g().exhaust_c2, &g().exhaust_c3})
        EXPECT_EQ(a->upper_bound(), 50);
    EXPECT_EQ(g().highscores.hs_scores.upper_bound(), 11);
    EXPECT_EQ(g().highscores.hs_scores_sorted.upper_bound(), 11);
    EXPECT_EQ(g().p2.weapon_slots.upper_bound(), 11);
    EXPECT_EQ(g().highscores.hs_scores[0], 2000);
    EXPECT_EQ(g().wave_angle_factor, 3);
    EXPECT_EQ(g().title.player_count, 1);
    EXPECT_TRUE(rig.backend.message_boxes().empty());
}

// In windowed mode, every pixel of the one frame shown must be zero.
TEST_F(Startup, WindowedModeOpensTheGameWindowAndShowsBlackAtOnce)
{
    g().launch.windowed_mode = 1;
    ASSERT_EQ(run_program(1), RunEnd::frame_limit);
    EXPECT_TRUE(rig.backend.windowed_open());
    EXPECT_FALSE(rig.backend.fullscreen_open());
    EXPECT_EQ(rig.backend.frame_cap(), 60);
    EXPECT_EQ(rig.backend.windows().at(0), "Zentrova");
    EXPECT_NE(g().game_window_id, 0);
    EXPECT_TRUE(std::all_of(rig.backend.last_frame().begin(), rig.backend.last_frame().end(),
                            [](std::uint16_t p) { return p == 0; }));
}

// The launcher's window opens, but the game's display service cannot be started.
struct NoGameDisplay : HeadlessBackend {
    // Only display start-up fails; everything else behaves like the normal headless backend.
    bool init_display() override { return false; }
};

// Built without the rig, so ProgramEnd is caught here. exit_code starts at 0, so a run that
// returns without throwing fails the check for 1.
TEST(StartupFailure, NoDisplayShowsTheMessageAndFailsTheStart)
{
    NoGameDisplay backend;
    Runtime rt{backend};
    Game g{rt};
    backend.push_ui_event({UiEvent::Type::close});
    int exit_code = 0;
    try {
        main_program(g);
    } catch (const ProgramEnd& end) {
        exit_code = end.exit_code;
    }
    EXPECT_EQ(exit_code, 1);
    // Exactly one box and no frames or sound calls: the start fails before anything is presented
    // or sound is set up.
    ASSERT_EQ(backend.message_boxes().size(), 1u);
    const auto& box = backend.message_boxes()[0];
    EXPECT_EQ(box.title, "DirectX Error");
    EXPECT_EQ(box.text, "Cannot Initialize DirectX - Direct Draw\rYou need at least DX7 to run this game");
    EXPECT_EQ(box.style, 0x10);
    EXPECT_EQ(backend.frames_presented(), 0);
    EXPECT_EQ(rt.sound().calls().size(), 0u);
}

struct EndCase {
    const char* name;
    int windowed;
    std::vector<int> downs;  // frames
    int enter_frame;         // -1: none
    int close_frame;         // -1: none
    // Whether game_frame should have advanced past 0, that is, whether a game was started before
    // the end.
    bool in_game;
};

class EndPaths : public Startup, public ::testing::WithParamInterface<EndCase> {};

// Each way out must end the program within 400 frames with exit code 0 and no score file.
TEST_P(EndPaths, EveryWayOutEndsWithCodeZero)
{
    const EndCase& c = GetParam();
    g().launch.windowed_mode = c.windowed;
    for (int frame : c.downs)
        rig.backend.tap_key(frame, key::down);
    if (c.enter_frame >= 0)
        rig.backend.tap_key(c.enter_frame, key::enter);
    if (c.close_frame >= 0)
        rig.backend.request_close_at(c.close_frame);
    ASSERT_EQ(run_program(400), RunEnd::program_end) << c.name;
    EXPECT_EQ(rig.exit_code, 0);
    EXPECT_EQ(g().frame.game_frame > 0, c.in_game) << c.name;
    EXPECT_FALSE(score_file_written());
}

// quit_entry taps down on frames 1, 3, 5 and 7, then enter on 9, in fullscreen. The other two
// cases close the window at frame 20 on the title, or at frame 50 after enter on frame 3. The
// lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P(Startup, EndPaths, ::testing::Values(
    EndCase{"quit_entry", 0, {1, 3, 5, 7}, 9, -1, false},
    EndCase{"close_on_title", 1, {}, -1, 20, false},
    EndCase{"close_in_game", 1, {}, 3, 50, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A close at frame 20 leaves exactly 20 frames presented, so the pass that sees the close shows no
// picture.
TEST_F(Startup, WindowCloseEndsTheTitlePassBeforeItsPicture)
{
    g().launch.windowed_mode = 1;
    rig.backend.request_close_at(20);
    ASSERT_EQ(run_program(400), RunEnd::program_end);
    EXPECT_EQ(rig.backend.frames_presented(), 20);
}

// Escape leaves at once for the title set-up: no demo-end page even after the boss, no
// high-score step, no file; the menu wave keeps its values.
TEST_F(Startup, EscapeInAGameGoesStraightBackToTheTitle)
{
    // Enter on frame 1 starts a game, the hook marks the boss beaten at frame 10, and Escape is
    // scripted at frame 20.
    rig.backend.tap_key(1, key::enter);
    rig.backend.on_frame([this](HeadlessBackend&, int frame) {
        if (frame == 10)
            g().first_boss_defeated = 1;
    });
    rig.backend.script_keys(20, 21, {key::escape});
    ASSERT_EQ(run_program(60), RunEnd::frame_limit);
    EXPECT_FALSE(score_file_written());
    EXPECT_EQ(g().title.wave.menu_wave_amp, (std::array<int, 5>{5, 5, 5, 5, 5}));
    EXPECT_EQ(g().start_game_requested, 0);
    EXPECT_NE(rig.rt.sprite(118), nullptr);
    EXPECT_EQ(rig.rt.sound().music_order(g().sound.music_module), 19);
    // The frame that saw Escape is never shown: 20 frames before it, then title passes.
    EXPECT_EQ(g().title.title_idle_frames, 2 + (60 - 20) - 1);
}

// Snapshots are taken on the title (frame 1), in the game (frame 10) and back on the title after
// Escape (frame 30).
TEST_F(Startup, EachPhaseHasItsSpritesLoaded)
{
    rig.backend.tap_key(1, key::enter);
    rig.backend.script_keys(20, 21, {key::escape});
    sprites_at_frames({1, 10, 30});
    ASSERT_EQ(run_program(31), RunEnd::frame_limit);
    EXPECT_EQ(snapshots->at(1), title_set);
    EXPECT_EQ(snapshots->at(10), (game_set + std::set<int>{116}));
    EXPECT_EQ(snapshots->at(30), game_set + title_set);

    // The pages after a game: the game set, the font, the logo and the table heading.
    sprites_at_frames({rig.backend.frames_presented() + 1});
    // The boss flag is set and sprites 117 to 119 are released before after_game_flow runs, so the
    // snapshot shows that 117 and 119 are loaded again but 118 is not.
    g().first_boss_defeated = 1;
    rig.rt.release_sprite(117);
    rig.rt.release_sprite(118);
    rig.rt.release_sprite(119);
    ASSERT_EQ(rig.run_frames(1, [&] { after_game_flow(g()); }), RunEnd::frame_limit);
    // The new map holds only the one frame, so begin() is that frame's snapshot.
    EXPECT_EQ(snapshots->begin()->second, (game_set + std::set<int>{116, 117, 119}));
}

struct AfterGameCase {
    const char* name;
    int boss_beaten;
    // Expected number of frames during which the music stays at order 23.
    int demo_frames;
};

class AfterGame : public Startup, public ::testing::WithParamInterface<AfterGameCase> {};

// After a finished game: the demo-end page only after the boss, then the game music, the
// high-score steps with the file and the table page, and "Start the Game" swinging wide.
TEST_P(AfterGame, DemoEndOnlyAfterTheBossThenTheScoreSteps)
{
    // Ten frames into a game, the boss flag and music order 23 are set by hand before
    // after_game_flow runs on its own.
    rig.backend.tap_key(1, key::enter);
    ASSERT_EQ(run_program(10), RunEnd::frame_limit);
    g().first_boss_defeated = GetParam().boss_beaten;
    set_music_order(g(), 23);
    const int module = g().sound.music_module;
    auto end_music_frames = std::make_shared<int>(0);
    // Counts each presented frame during which the module is still at order 23.
    rig.backend.on_frame([this, module, end_music_frames](HeadlessBackend&, int) {
        if (rig.rt.sound().music_order(module) == 23)
            ++*end_music_frames;
    });
    const int before = rig.backend.frames_presented();
    // The flow must return within 20000 frames. For boss_beaten, 4000 frames at order 23 plus 2000
    // table frames gives 6000 frames presented; for lives_lost, only the 2000.
    ASSERT_EQ(rig.run_frames(20000, [&] { after_game_flow(g()); }), RunEnd::returned) << GetParam().name;
    EXPECT_EQ(*end_music_frames, GetParam().demo_frames) << GetParam().name;
    // The table page comes last, left alone for its 2000 frames, and leaves its wave.
    EXPECT_EQ(rig.backend.frames_presented() - before, GetParam().demo_frames + 2000);
    EXPECT_EQ(g().title.wave.menu_wave_amp, (std::array<int, 5>{150, 40, 50, 70, 40}));
    EXPECT_EQ(g().title.wave.menu_wave_step, (std::array<int, 5>{30, 230, 230, 230, 230}));
    // Afterwards the music is back at order 0 and the score file has been written.
    EXPECT_EQ(rig.rt.sound().music_order(module), 0);
    EXPECT_TRUE(score_file_written());
}

INSTANTIATE_TEST_SUITE_P(Startup, AfterGame, ::testing::Values(
    AfterGameCase{"boss_beaten", 1, 4000}, AfterGameCase{"lives_lost", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
