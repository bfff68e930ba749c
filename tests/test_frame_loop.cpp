/*
 * Tests for game_setup and game_loop, driven on a PlayRig over the headless back end. The setup
 * tests put non-start values into a Game and check which ones game_setup resets and which it
 * leaves as they were. The loop tests run game_loop frame by frame through the back end's
 * per-frame hook, which records state after each presented frame and can change it before the
 * next. They also read bits 5..10 of pixels in the last presented 565 frame as tags for what was
 * drawn there.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/frame_loop.h"
#include "play_rig.h"

namespace zv {
namespace {

using test::PlayRig;
using test::RunEnd;

// Runs once with one player and once with two. Every field is moved off its start value first, so
// each later check shows whether setup wrote that field. With one player, player 2 starts with 0
// lives.
TEST(GameSetup, StoresTheStartValuesAndLeavesTheCarriedOnesAlone)
{
    for (const int players : {1, 2}) {
        PlayRig rig{players};
        Game& g = rig.g;
        g.p1.fire_armed = 1;
        g.p2.cycle_held = 1;
        g.p1.ship_frame = 5;
        g.frame.heat_cool_tick = 3;
        g.scenery.scroll_mid = 77;
        g.p1_exhaust_x[4] = 55;
        g.p1.score = 900;
        g.p1.heat = 50;
        g.p2.weapon_slots[3] = 2;
        g.p1.respawn_timer = 7;
        g.first_boss_defeated = 1;
        g.boss.boss_phase = 2;
        g.frame.game_frame = 13881;
        g.frame.end_countdown = 500;  // the game before ended: the next must not end at once
        // An extra enemy, so the count of 0 checked below shows that setup emptied the list.
        g.list_enemies.list_insert_after_current();
        rig.setup_game();

        EXPECT_EQ(g.p1.lives, 3);
        EXPECT_EQ(g.p2.lives, players == 1 ? 0 : 3);
        EXPECT_EQ(g.p1.score, 0);
        EXPECT_EQ(g.p1.heat, 0);
        // A slot set to 2 comes back as -1 while slot 0 is 0, so setup writes each slot rather
        // than leaving it.
        EXPECT_EQ(g.p2.weapon_slots[3], -1);
        EXPECT_EQ(g.p2.weapon_slots[0], 0);
        EXPECT_EQ(g.p1.respawn_timer, 0);
        EXPECT_EQ(g.first_boss_defeated, 0);
        EXPECT_EQ(g.boss.boss_phase, 0);
        EXPECT_EQ(g.frame.game_frame, 0);
        EXPECT_EQ(g.frame.end_countdown, 0);
        EXPECT_EQ(std::pair(g.p1.x, g.p1.y), std::pair(100, 160));
        EXPECT_EQ(std::pair(g.p2.x, g.p2.y), std::pair(100, 250));
        EXPECT_EQ(g.list_enemies.list_count(), 0);
        ASSERT_EQ(g.list_planets.list_count(), 1);
        const Planet& planet = *g.list_planets.begin();
        EXPECT_EQ(planet.x, -200);
        EXPECT_EQ(planet.move_delay, 4);
        EXPECT_EQ(std::pair(planet.clip_w, planet.clip_h), std::pair(10, 10));
        // The bounds are inclusive: every entry up to and including star_max and exhaust_max must
        // lie in range.
        for (int j = 0; j <= g.star_max; ++j) {
            ASSERT_LE(g.star_x[j], 640);
            ASSERT_LE(g.star_y[j], 320);
            ASSERT_GE(g.star_speed[j], 1);
            ASSERT_LE(g.star_speed[j], 3);
        }
        for (int j = 0; j <= g.exhaust_max; ++j) {
            ASSERT_GE(g.exhaust_life[j], 1);
            ASSERT_LE(g.exhaust_life[j], 11);
        }

        // These were set before setup and must keep those values.
        EXPECT_EQ(g.p1.fire_armed, 1);
        EXPECT_EQ(g.p2.cycle_held, 1);
        EXPECT_EQ(g.p1.ship_frame, 5);
        EXPECT_EQ(g.frame.heat_cool_tick, 3);
        EXPECT_EQ(g.scenery.scroll_mid, 77);
        EXPECT_EQ(g.p1_exhaust_x[4], 55);
    }
}

// The second rig has the same seed and has drawn nothing yet, so it replays the sequence. Each
// star must take x, y and speed in that order, one star after another. Drawing all x values first,
// for example, would fail here.
TEST(GameSetup, EachStarTakesItsThreeRandomNumbersInTurn)
{
    PlayRig rig;
    rig.setup_game();
    PlayRig same_seed;
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(rig.g.star_x[j], same_seed.rt.random_upto(640)) << j;
        EXPECT_EQ(rig.g.star_y[j], same_seed.rt.random_upto(320)) << j;
        EXPECT_EQ(rig.g.star_speed[j], same_seed.rt.random_upto(2) + 1) << j;
    }
}

// clear_calls drops what the rig's own start-up recorded, so exactly one order set, order 0, must
// come from game_setup itself.
TEST(GameSetup, StartsTheGameMusic)
{
    PlayRig rig;
    rig.rt.sound().clear_calls();
    game_setup(rig.g);
    EXPECT_EQ(rig.music_orders_set(), std::vector<int>{0});
}

// A game run to its end, with what each presented frame showed.
struct Countdown {
    std::vector<int> counts;      // end_countdown of frame n at [n - 1]
    std::vector<bool> game_over;  // the banner on screen
    std::map<int, int> music;     // frame -> order set in it
    // Stays value-initialised until game_loop returns.
    GameOutcome outcome{};
};

// Plays a one-player game to its end, with a limit of 2000 frames. When lives_lost_in_frame is 1,
// the lives are gone before frame 1. For any other n they are zeroed in the hook after frame n-1,
// so frame n is the first loop pass that sees them.
Countdown run_countdown(bool boss_beaten, int lives_lost_in_frame)
{
    PlayRig rig;
    rig.setup_game();
    Game& g = rig.g;
    g.first_boss_defeated = boss_beaten ? 1 : 0;
    if (lives_lost_in_frame == 1)
        g.p1.lives = 0;
    Countdown c;
    std::size_t music_calls = 0;
    // The hook gets 1-based frame numbers: the first presented frame is 1, as the music map {1,
    // 23} in the tests below shows.
    rig.backend.on_frame([&](HeadlessBackend& b, int frame) {
        c.counts.push_back(g.frame.end_countdown);
        const std::uint16_t banner = b.last_frame_pixel(300, 180);
        // Bits 5..10 of a 565 pixel are its green channel. The banner is taken to be on screen
        // when the green at (300, 180) equals 120 % 64, i.e. 56.
        c.game_over.push_back(((banner >> 5) & 0x3F) == 120 % 64);
        const auto orders = rig.music_orders_set();
        // Growth in the recorded orders since the last frame marks this frame as one that set an
        // order. Only the last order set in it is kept.
        if (orders.size() > music_calls)
            c.music[frame] = orders.back();
        music_calls = orders.size();
        // Zeroing here, after frame n-1 is shown, makes frame n the loop pass that first finds no
        // lives.
        if (frame + 1 == lives_lost_in_frame)
            g.p1.lives = 0;
    });
    rig.backend.set_frame_limit(2000);
    rig.run([&] { c.outcome = game_loop(g); });
    return c;
}

// The lost ship alone raises end_countdown by one per frame. It reaches 500 in frame 500 and ends
// the game there, shows the banner every frame, and sets order 23 only in frame 1.
TEST(EndCountdown, OneConditionCounts1To500WithTheBannerAndTheEndMusic)
{
    const Countdown c = run_countdown(false, 1);
    EXPECT_EQ(c.outcome, GameOutcome::finished);
    ASSERT_EQ(c.counts.size(), 500u);
    for (int n = 1; n <= 500; ++n) {
        ASSERT_EQ(c.counts[static_cast<std::size_t>(n - 1)], n);
        ASSERT_TRUE(c.game_over[static_cast<std::size_t>(n - 1)]) << n;
    }
    EXPECT_EQ(c.music, (std::map<int, int>{{1, 23}}));
}

// The beaten boss alone counts by one without the banner but sets order 23 in frame 1. From the
// frame the ship is lost, the count rises by two. Worked: lost in frame 10 gives 9, 11, 13 … and
// 11 + 2·245 = 501 in frame 255. Lost in frame 11 gives 10, 12 … 500, also in frame 255. So the
// end comes at 500 or above.
TEST(EndCountdown, BossBeatenThenLastShipLostLaterCountsByTwo)
{
    struct Case {
        int lost_in_frame;
        int last_single, first_double, final_count;
    };
    for (const Case k : {Case{10, 9, 11, 501}, Case{11, 10, 12, 500}}) {
        const Countdown c = run_countdown(true, k.lost_in_frame);
        EXPECT_EQ(c.outcome, GameOutcome::finished);
        ASSERT_EQ(c.counts.size(), 255u) << k.lost_in_frame;
        const auto lost = static_cast<std::size_t>(k.lost_in_frame);
        EXPECT_EQ(c.counts[lost - 2], k.last_single);
        EXPECT_EQ(c.counts[lost - 1], k.first_double);
        EXPECT_EQ(c.counts[lost], k.first_double + 2);
        EXPECT_EQ(c.counts.back(), k.final_count);
        EXPECT_FALSE(c.game_over[lost - 2]);
        EXPECT_TRUE(c.game_over[lost - 1]);
        EXPECT_EQ(c.music, (std::map<int, int>{{1, 23}}));
    }
}

// Both conditions hold before frame 1, so the count goes 2, 4, … 500 over 250 frames, and no music
// order is set at all.
TEST(EndCountdown, BothInOneFrameCountsByTwoWithoutTheEndMusic)
{
    const Countdown c = run_countdown(true, 1);
    ASSERT_EQ(c.counts.size(), 250u);
    EXPECT_EQ(c.counts.front(), 2);
    EXPECT_EQ(c.counts[1], 4);
    EXPECT_EQ(c.counts.back(), 500);
    EXPECT_TRUE(c.music.empty());
}

// Player 2 still has lives, so 30 frames pass without a count and without the banner tag at (300,
// 180).
TEST(EndCountdown, NoCountWhileTheOtherShipHasALife)
{
    PlayRig rig{2};
    rig.setup_game();
    rig.g.p1.lives = 0;
    EXPECT_EQ(rig.run_frames(30, [&] { game_loop(rig.g); }), RunEnd::frame_limit);
    EXPECT_EQ(rig.g.frame.end_countdown, 0);
    EXPECT_NE(((rig.backend.last_frame_pixel(300, 180) >> 5) & 0x3F), 120 % 64);
}

// Escape tapped at frame 0 makes game_loop return escaped with nothing presented. game_frame is
// already 1, so the counter is raised before escape is checked.
TEST(GameLoop, EscapeInTheFirstFrameLeavesBeforeAnythingIsShown)
{
    PlayRig rig;
    rig.setup_game();
    rig.backend.tap_key(0, key::escape);
    GameOutcome outcome{};
    EXPECT_EQ(rig.run_frames(10, [&] { outcome = game_loop(rig.g); }), RunEnd::returned);
    EXPECT_EQ(outcome, GameOutcome::escaped);
    EXPECT_EQ(rig.backend.frames_presented(), 0);
    EXPECT_EQ(rig.g.frame.game_frame, 1);
}

// setup_game leaves heat_cool_tick alone, so the count carries over. Player 1's heat drops by one
// every fifth frame. Worked with tick 3: frame 1 shows 10, frame 2 shows 9, frames 2..6 stay at 9
// and frame 7 shows 8.
TEST(GameLoop, CoolingTickRunsOnFromThePreviousGame)
{
    for (const int tick : {0, 3, 4}) {
        PlayRig rig;
        rig.g.frame.heat_cool_tick = tick;
        rig.setup_game();
        rig.g.p1.heat = 10;
        rig.g.p2.heat = 1;
        std::vector<int> heats;
        rig.backend.on_frame([&](HeadlessBackend&, int) { heats.push_back(rig.g.p1.heat); });
        rig.run_frames(11, [&] { game_loop(rig.g); });
        // heats[n - 1] is the heat after frame n; the tick reaches 5 first in frame 5 - tick.
        const auto first_drop = static_cast<std::size_t>(5 - tick);
        ASSERT_EQ(heats.size(), 11u);
        // With tick 4 the first drop is in frame 1, so there is no earlier frame to check.
        if (first_drop > 1) {
            EXPECT_EQ(heats[first_drop - 2], 10) << tick;
        }
        EXPECT_EQ(heats[first_drop - 1], 9) << tick;
        EXPECT_EQ(heats[first_drop + 3], 9) << tick;
        EXPECT_EQ(heats[first_drop + 4], 8) << tick;
        EXPECT_EQ(rig.g.p2.heat, 0);  // never below 0
    }
}

// game_frame, read after each presented frame, counts 1, 2, 3.
TEST(GameLoop, FirstPassIsFrameOneAndEachPassAddsOne)
{
    PlayRig rig;
    rig.setup_game();
    std::vector<int> frames;
    rig.backend.on_frame([&](HeadlessBackend&, int) { frames.push_back(rig.g.frame.game_frame); });
    rig.run_frames(3, [&] { game_loop(rig.g); });
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

// A close request at frame 5 ends the program after 5 presented frames in windowed mode, with
// window_event_code 16. Full screen ignores it and runs to the 20-frame limit.
TEST(GameLoop, ClosingTheWindowEndsTheProgramInWindowedModeOnly)
{
    for (const int windowed : {0, 1}) {
        PlayRig rig;
        rig.g.launch.windowed_mode = windowed;
        rig.setup_game();
        rig.backend.request_close_at(5);
        const RunEnd end = rig.run_frames(20, [&] { game_loop(rig.g); });
        if (windowed) {
            EXPECT_EQ(end, RunEnd::program_end);
            EXPECT_EQ(rig.backend.frames_presented(), 5);
            EXPECT_EQ(rig.g.frame.window_event_code, 16);
        } else {
            EXPECT_EQ(end, RunEnd::frame_limit);
        }
    }
}

// Tags are read from the last presented frame. The shot fired in frame 2 shares its spot with ship
// 1, and the ship's tag wins there, so the ship is drawn after the shot.
TEST(GameLoop, ShipsLieOverShotsAndEverythingOverTheScenery)
{
    PlayRig rig{2};
    rig.setup_game();
    rig.backend.script_keys(1, 1, {key::space});  // fires in frame 2, after a frame with Space up
    rig.run_frames(2, [&] { game_loop(rig.g); });
    auto tag_at = [&](int x, int y) { return (rig.backend.last_frame_pixel(x, y) >> 5) & 0x3F; };
    EXPECT_EQ(tag_at(10, 0), 111 % 64);    // status panel
    EXPECT_EQ(tag_at(150, 170), 1);        // the new shot lies under player 1's ship
    EXPECT_EQ(tag_at(140, 260), 3);        // player 2's ship
    EXPECT_EQ(tag_at(600, 200), 99 % 64);  // far background
    // Six more frames move the shot to x 174, clear of the ship. The count of 1 shows that the
    // single Space press fired only once.
    rig.run_frames(6, [&] { game_loop(rig.g); });
    EXPECT_EQ(tag_at(175, 172), 4);  // drawn at 174 in its seventh frame, clear of the ship
    EXPECT_EQ(rig.g.list_player_shots.list_count(), 1);
}

}  // namespace
}  // namespace zv
