/*
 * Tests of the scenery update and draw functions, each driving a PlayRig's Game through
 * update_scroll, update_planets or draw_pixel_pass frame by frame and reading the rig's runtime
 * back buffer. Expected scroll offsets, planet placement and exhaust colours are worked tables,
 * checked against the fields of g.scenery and the particle arrays. The landscape tests call
 * update_scroll before drawing, so the strips are placed from the current frame's offsets.
 * draw_pixel_pass both draws the stars and exhaust and moves them, so each call is one frame of
 * motion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/frame_loop.h"
#include "game/scenery.h"
#include "play_rig.h"

namespace zv {
namespace {

using test::PlayRig;

// Keeps the top 5, 6 and 5 bits of each channel: 75,75,75 packs to 0x4800 | 0x240 | 9 = 0x4A49.
std::uint16_t rgb565(int r, int g, int b)
{
    return static_cast<std::uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

// From the table: mid moves 1 and front 2 per frame, back 1 every second frame and far 1 every
// sixth. Each offset returns to 0 on reaching 1280, as front does at frame 640 (2 × 640) and far
// at frame 7680 (7680 / 6).
TEST(Scroll, OffsetsOverGameFrames)
{
    struct Case {
        int frames, far, back, mid, front;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 2},       {2, 0, 1, 2, 4},         {5, 0, 2, 5, 10},
        {6, 1, 3, 6, 12},      {12, 2, 6, 12, 24},      {639, 106, 319, 639, 1278},
        {640, 106, 320, 640, 0}, {1280, 213, 640, 0, 0}, {7680, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh rig per case, so each count of frames starts from zero offsets.
        PlayRig rig;
        for (int f = 0; f < c.frames; ++f)
            update_scroll(rig.g);
        const SceneryState& s = rig.g.scenery;
        EXPECT_EQ(s.scroll_far, c.far) << c.frames;
        EXPECT_EQ(s.scroll_back, c.back) << c.frames;
        EXPECT_EQ(s.scroll_mid, c.mid) << c.frames;
        EXPECT_EQ(s.scroll_front, c.front) << c.frames;
    }
}

TEST(Scroll, ANewGameStartsWhereTheLastOneStopped)
{
    PlayRig rig;
    for (int f = 0; f < 100; ++f)
        update_scroll(rig.g);
    const SceneryState before = rig.g.scenery;
    // setup_game leaves the offsets and both tick counters as the previous game left them.
    rig.setup_game();
    EXPECT_EQ(rig.g.scenery.scroll_far, before.scroll_far);
    EXPECT_EQ(rig.g.scenery.scroll_back, before.scroll_back);
    EXPECT_EQ(rig.g.scenery.scroll_mid, before.scroll_mid);
    EXPECT_EQ(rig.g.scenery.scroll_front, before.scroll_front);
    EXPECT_EQ(rig.g.scenery.scroll_tick2, before.scroll_tick2);
    EXPECT_EQ(rig.g.scenery.scroll_tick6, before.scroll_tick6);
}

// After setup the single planet waits at x -300 through 403 updates. The 404th update places it at
// 680 with tick 0, a move delay of 2 to 5, and one of the three clip rectangles chosen by
// planet_kind.
TEST(Planets, TheFirstIsPlacedAt680InFrame404)
{
    PlayRig rig;
    rig.setup_game();
    ASSERT_EQ(rig.g.list_planets.list_count(), 1);
    for (int f = 1; f <= 403; ++f)
        update_planets(rig.g);
    const Planet& p = *rig.g.list_planets.begin();
    EXPECT_EQ(p.x, -300);
    update_planets(rig.g);
    EXPECT_EQ(p.x, 680);
    EXPECT_EQ(p.tick, 0);
    EXPECT_GE(p.move_delay, 2);
    EXPECT_LE(p.move_delay, 5);
    const std::array<int, 4> clip{p.clip_x, p.clip_y, p.clip_w, p.clip_h};
    const std::array<std::array<int, 4>, 3> planets{{{0, 0, 262, 262}, {263, 0, 130, 130}, {263, 131, 130, 130}}};
    EXPECT_EQ(clip, planets[static_cast<std::size_t>(rig.g.scenery.planet_kind)]);
    // Sprite 98's clip width is set to the chosen rectangle's width.
    EXPECT_EQ(rig.rt.sprite(98)->clip_w, p.clip_w);
}

TEST(Exhaust, FadeStepByLife)
{
    // The expected fade step for lives 1 to 12; each value is no greater than the one before it.
    const int expected[] = {128, 64, 42, 32, 26, 21, 18, 16, 14, 13, 12, 10};
    for (int life = 1; life <= 12; ++life)
        EXPECT_EQ(exhaust_fade_step(life), expected[life - 1]) << life;
}

// One particle emitted with life 12 and traced through its life; the others are parked where
// they can't touch its pixels.
struct ExhaustTrace : ::testing::Test {
    PlayRig rig{2};
    Game& g = rig.g;

    // Parks every star at x 640, which the pass does not draw, and particles 1 onward at (600,5).
    // Only particle 0 can then reach rows 400 and 420.
    void SetUp() override
    {
        rig.setup_game();
        for (int j = 0; j <= g.star_max; ++j)
            g.star_x[j] = 640;
        for (int j = 1; j <= g.exhaust_max; ++j) {
            g.exhaust_life[j] = 12;
            g.p1_exhaust_x[j] = g.p2_exhaust_x[j] = 600;
            g.p1_exhaust_y[j] = g.p2_exhaust_y[j] = 5;
        }
        g.exhaust_life[0] = 12;
        g.exhaust_c1[0] = g.exhaust_c2[0] = g.exhaust_c3[0] = 255;
        g.p1_exhaust_x[0] = g.p2_exhaust_x[0] = 300;
        g.p1_exhaust_y[0] = 400;
        g.p2_exhaust_y[0] = 420;
    }
};

TEST_F(ExhaustTrace, LifeTwelveColoursAndPlayerTwoSwapsRedAndBlue)
{
    const std::array<std::array<int, 3>, 12> colours{{{225, 235, 245}, {189, 211, 233}, {150, 185, 220},
                                                      {108, 157, 206}, {60, 125, 190}, {6, 89, 172},
                                                      {0, 47, 151}, {0, 0, 125}, {0, 0, 93}, {0, 0, 51},
                                                      {0, 0, 0}, {0, 0, 0}}};
    int x = 300;
    // Each pass draws particle 0 and then moves it left by 12 - step, so twelve passes move it 12
    // + 11 + ... + 1 = 78. Player one's pixel shows c1,c2,c3, and player two's shows the same with
    // red and blue swapped.
    for (int step = 0; step < 12; ++step) {
        rig.rt.fill_back_buffer(0, 0, 0);
        draw_pixel_pass(g);
        const auto [c1, c2, c3] = colours[static_cast<std::size_t>(step)];
        EXPECT_EQ(rig.pixel(x, 400), rgb565(c1, c2, c3)) << step;
        EXPECT_EQ(rig.pixel(x, 420), rgb565(c3, c2, c1)) << step;
        x -= 12 - step;
    }
    EXPECT_EQ(x, 300 - 78);
    // Emitted again at the tail of the ships, white.
    EXPECT_EQ(g.exhaust_c1[0], 255);
    EXPECT_GE(g.p1_exhaust_x[0], 97);
    EXPECT_LE(g.p1_exhaust_x[0], 103);
    EXPECT_GE(g.exhaust_life[0], 2);
    EXPECT_LE(g.exhaust_life[0], 12);
}

TEST_F(ExhaustTrace, ShipsOutOrRespawningLeaveTheirFlamesUndrawnButMoving)
{
    // Player one is respawning and player two has no lives left. Neither flame is drawn, yet both
    // particles still move 12, the step for life 12.
    g.p1.respawn_timer = 50;
    g.p2.lives = 0;
    rig.rt.fill_back_buffer(0, 0, 0);
    draw_pixel_pass(g);
    EXPECT_EQ(rig.pixel(300, 400), 0);
    EXPECT_EQ(rig.pixel(300, 420), 0);
    EXPECT_EQ(g.p1_exhaust_x[0], 288);
    EXPECT_EQ(g.p2_exhaust_x[0], 288);
}

TEST(Stars, AStarAt640IsNotDrawnUntilItMovesIn)
{
    PlayRig rig;
    rig.setup_game();
    // With every star at 640 the first pass draws none, since it moves the star to 639 without
    // drawing it there. The second pass draws it at 639 in gray 75.
    for (int j = 0; j <= rig.g.star_max; ++j) {
        rig.g.star_x[j] = 640;
        rig.g.star_y[j] = 100;
        rig.g.star_speed[j] = 1;
    }
    rig.rt.fill_back_buffer(0, 0, 0);
    draw_pixel_pass(rig.g);
    for (int x = 0; x < 640; ++x)
        ASSERT_EQ(rig.pixel(x, 100), 0) << x;
    draw_pixel_pass(rig.g);
    EXPECT_EQ(rig.pixel(639, 100), rgb565(75, 75, 75));
}

TEST(Stars, WrapToTheRightEdgeWithANewRow)
{
    PlayRig rig;
    rig.setup_game();
    // Speed 3 from x 2 takes the star below 0, so it wraps to 640 with a new row in 0..320 that
    // replaces the out-of-range 999.
    rig.g.star_x[0] = 2;
    rig.g.star_speed[0] = 3;
    rig.g.star_y[0] = 999;  // any new row is within 0..320
    draw_pixel_pass(rig.g);
    EXPECT_EQ(rig.g.star_x[0], 640);
    EXPECT_LE(rig.g.star_y[0], 320);
    EXPECT_GE(rig.g.star_y[0], 0);
}

TEST(Scenery, StripsCoverTheFarBackgroundFromTheirRows)
{
    PlayRig rig;
    rig.setup_game();
    update_scroll(rig.g);
    draw_far_background(rig.g);
    draw_landscape(rig.g);
    // Reads the 6-bit green field of the 565 pixel at column 10 and expects it to equal the sprite
    // number mod 64. That tells which of sprites 99, 101, 100 and 102 drew the row.
    const int green_of_sprite[] = {99, 101, 100, 102};
    // Rows 334, 335, 350 and 450 show far background, back hills, middle hills, ground.
    const int rows[] = {334, 335, 350, 450};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((rig.pixel(10, rows[i]) >> 5) & 0x3F, (green_of_sprite[i] % 64)) << rows[i];
}

// With the carried artwork: below the back hills (row 435 on) the middle hills and the ground
// meet without a gap, so the sky never shows through between them. The middle strip comes
// round every 1280 frames and the ground every 640, so 1280 frames show every pairing.
TEST(Scenery, CarriedStripsLeaveNoSkyBelowTheBackHillsInAnyFrameOfTheLoop)
{
    PlayRig rig;
    game_setup(rig.g);
    constexpr int below_back_hills = 335 + 100;
    int worst_frame = -1;
    std::ptrdiff_t worst_gaps = 0;
    // 1280 frames cover every pairing of the middle strip's offset with the ground's. Each frame
    // counts the zero pixels from row 435 to the bottom and keeps the worst frame for the failure
    // message.
    for (int frame = 0; frame < 1280; ++frame) {
        update_scroll(rig.g);
        rig.rt.fill_back_buffer(0, 0, 0);  // a keyed pixel left undrawn stays 0
        draw_landscape(rig.g);
        const std::uint16_t* screen = rig.rt.back_buffer();
        const auto gaps = std::count(screen + below_back_hills * screen_width, screen + screen_height * screen_width, 0);
        if (gaps > worst_gaps) {
            worst_gaps = gaps;
            worst_frame = frame;
        }
    }
    EXPECT_EQ(worst_gaps, 0) << "sky pixels in frame " << worst_frame;
}

}  // namespace
}  // namespace zv
