/*
 * Checks where draw_hud puts each part of the two players' displays by reading single screen
 * pixels after a draw on a black back buffer. Each test picture marks its pixels with a sprite tag
 * in the green bits, so a pixel shows which picture covers it. Panel, heat bar, lives, weapon icon
 * and score digits are each checked at their first and last columns. A player with no lives left
 * gets no display at all.
 */
#include <gtest/gtest.h>

#include "game/hud.h"
#include "play_rig.h"

namespace zv {
namespace {

using test::PlayRig;
using test::test_cell_of_pixel;

// The mark a test picture leaves in its pixels' green channel, and the mark found on screen
// (-1 for black).
int tag(int sprite) { return sprite % 64; }

// The pixel is read as 16 bits with green in bits 5 to 10, so only six bits survive; this is why
// tag() takes the sprite number modulo 64. A fully black pixel stands for "nothing drawn" and
// gives -1.
int sprite_at(const PlayRig& rig, int x, int y)
{
    const std::uint16_t p = rig.pixel(x, y);
    return p == 0 ? -1 : (p >> 5) & 0x3F;
}

struct Hud : ::testing::Test {
    PlayRig rig{2};
    Game& g = rig.g;

    void SetUp() override { rig.setup_game(); }

    void draw()
    {
        // The buffer is cleared to black before each draw, so any pixel the HUD leaves alone reads
        // -1, and nothing from the previous case in a loop can show through.
        rig.rt.fill_back_buffer(0, 0, 0);
        draw_hud(g);
    }
};

TEST_F(Hud, PanelsStandTopLeftAndTopRight)
{
    draw();
    // Player one's panel runs from x 10 to 159 and player two's from 480 to 629. The columns just
    // outside each range stay black.
    EXPECT_EQ(sprite_at(rig, 10, 0), tag(111));
    EXPECT_EQ(sprite_at(rig, 159, 10), tag(111));
    EXPECT_EQ(sprite_at(rig, 9, 0), -1);
    EXPECT_EQ(sprite_at(rig, 480, 0), tag(112));
    EXPECT_EQ(sprite_at(rig, 629, 30), tag(112));
    EXPECT_EQ(sprite_at(rig, 630, 0), -1);
}

TEST_F(Hud, HeatBarFromNothingTo99Columns)
{
    struct Case {
        int heat;
        int p1_last, p2_last;  // last column of the bar, or the panel's own column
    };
    // Bar columns start at 60 for player one and 480 for player two and run for heat columns. Heat
    // 1 ends at 60 and heat 99 ends at 158 and 578. With heat 0 there is no bar, and the first
    // column shows the panel.
    for (const Case c : {Case{0, 59, 479}, Case{1, 60, 480}, Case{99, 158, 578}}) {
        g.p1.heat = g.p2.heat = c.heat;
        draw();
        if (c.heat > 0) {
            EXPECT_EQ(sprite_at(rig, c.p1_last, 45), tag(9)) << c.heat;
            EXPECT_EQ(sprite_at(rig, c.p2_last, 49), tag(9)) << c.heat;
        }
        EXPECT_EQ(sprite_at(rig, c.p1_last + 1, 45), tag(111)) << c.heat;
        EXPECT_EQ(sprite_at(rig, c.p2_last + 1, 45), tag(112)) << c.heat;
    }
}

TEST_F(Hud, LivesGrowRightForPlayerOneAndLeftForPlayerTwo)
{
    struct Case {
        int lives, p1_end, p2_start;
    };
    // Each life is 16 columns wide. Player one's lives start at 170, so three end at 217. Player
    // two's end at 467, so three start at 420.
    for (const Case c : {Case{3, 217, 420}, Case{2, 201, 436}, Case{1, 185, 452}}) {
        g.p1.lives = g.p2.lives = c.lives;
        draw();
        EXPECT_EQ(sprite_at(rig, 170, 8), tag(114)) << c.lives;
        EXPECT_EQ(sprite_at(rig, c.p1_end, 15), tag(114)) << c.lives;
        EXPECT_NE(sprite_at(rig, c.p1_end + 1, 8), tag(114)) << c.lives;
        EXPECT_EQ(sprite_at(rig, c.p2_start, 0), tag(114)) << c.lives;
        EXPECT_NE(sprite_at(rig, c.p2_start - 1, 8), tag(114)) << c.lives;
        EXPECT_EQ(sprite_at(rig, 467, 8), tag(114)) << c.lives;
    }
}

TEST_F(Hud, WeaponIconShowsTheCurrentWeaponsCell)
{
    g.p1.weapon = 3;
    g.p2.weapon = 4;
    draw();
    EXPECT_EQ(sprite_at(rig, 201, 51), tag(123));
    // test_cell_of_pixel reports which cell of the weapon picture was drawn, and here it must
    // equal the player's weapon number.
    EXPECT_EQ(test_cell_of_pixel(rig.pixel(190, 40)), 3);
    EXPECT_EQ(sprite_at(rig, 433, 51), tag(123));
    EXPECT_EQ(test_cell_of_pixel(rig.pixel(464, 40)), 4);
}

TEST_F(Hud, ScoresShowSixDigitsAndASeventhWhenNeeded)
{
    g.p1.score = 4321;
    g.p2.score = 1234567;
    draw();
    // Player 1: 004321 from x 66 to 161.
    const int p1_digits[] = {0, 0, 4, 3, 2, 1};
    // Six digits of 16 columns each from x 66 make 96 columns, ending at 161. A score under a
    // million is padded with leading zeros.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(test_cell_of_pixel(rig.pixel(66 + 16 * i, 19)), p1_digits[i]) << i;
    EXPECT_EQ(sprite_at(rig, 161, 34), tag(113));
    EXPECT_EQ(sprite_at(rig, 177, 34), tag(123));  // no seventh digit over the weapon icon
    // Player 2: all seven digits, the last ending at x 592.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(test_cell_of_pixel(rig.pixel(481 + 16 * i, 30)), i + 1) << i;
    EXPECT_EQ(sprite_at(rig, 592, 34), tag(113));

    g.p1.score = 7654321;
    draw();
    // A seven-digit score for player one adds its last digit at x 177, over the weapon icon's
    // area, while the first six stay in place.
    EXPECT_EQ(test_cell_of_pixel(rig.pixel(177, 34)), 1);
    EXPECT_EQ(sprite_at(rig, 177, 34), tag(113));
}

TEST_F(Hud, APlayerWithoutLivesHasNoDisplay)
{
    g.p1.lives = 0;
    draw();
    // The points cover player one's panel, heat bar, lives, a second lives row and the score. All
    // must stay black while player two's panel still draws.
    for (const auto& [x, y] : {std::pair{10, 0}, {60, 45}, {170, 8}, {170, 20}, {66, 19}})
        EXPECT_EQ(sprite_at(rig, x, y), -1) << x << "," << y;
    EXPECT_EQ(sprite_at(rig, 480, 0), tag(112));

    g.p1.lives = 3;
    g.p2.lives = 0;
    draw();
    EXPECT_EQ(sprite_at(rig, 480, 0), -1);
    EXPECT_EQ(sprite_at(rig, 433, 20), -1);
    EXPECT_EQ(sprite_at(rig, 10, 0), tag(111));
}

}  // namespace
}  // namespace zv
