/*
 * Tests the short-lived effects on PlayRig. Sparks, explosions and debris are put straight into
 * their lists and stepped with update_sparks, update_explosions and update_debris. Results are
 * read from the records' fields, the pixels drawn, or the clip window of sprite 122. Worked
 * figures fix each path: a spark's rise, pause and fall, an explosion's cell in each frame, and
 * the debris window's walk across its image.
 */
#include <gtest/gtest.h>

#include "game/effects.h"
#include "play_rig.h"

namespace zv {
namespace {

using test::PlayRig;
using test::test_cell_of_pixel;

// A white spark (255 in each channel) with the given position and velocity, inserted after the
// list's current record.
Spark& add_spark(Game& g, int x, int y, int dx, int dy)
{
    Spark& s = g.list_sparks.list_insert_after_current();
    s = Spark{x, y, dx, dy, 255, 255, 255};
    return s;
}

// update_sparks draws as it moves, so each step opens drawing on the screen target around it.
void spark_step(PlayRig& rig)
{
    rig.rt.drawing_begin(rig.rt.screen_draw_target());
    update_sparks(rig.g);
    rig.rt.drawing_end();
}

TEST(Sparks, RiseFromY465PauseFallAndLeaveAt474)
{
    PlayRig rig;
    add_spark(rig.g, 300, 465, 0, -16);
    std::vector<int> ys;
    while (rig.g.list_sparks.list_count() > 0) {
        spark_step(rig);
        if (rig.g.list_sparks.list_count() > 0)
            ys.push_back(rig.g.list_sparks.current().y);
    }
    // Rises 16, 15 ... 1 to 329, holds for one step, falls 1 ... 9, then 10 a step.
    ASSERT_GE(ys.size(), 17u);
    EXPECT_EQ(ys[0], 449);
    EXPECT_EQ(ys[15], 329);
    EXPECT_EQ(ys[16], 329);
    EXPECT_EQ(ys[17], 330);
    EXPECT_EQ(ys[25], 374);
    EXPECT_EQ(ys[26], 384);
    EXPECT_EQ(ys.back(), 464);
    EXPECT_EQ(ys.size(), 35u);  // removed in the 36th step, the one that takes it to 474
}

TEST(Sparks, FadeFromWhiteThroughYellowToDarkRed)
{
    PlayRig rig;
    add_spark(rig.g, 300, 0, 0, -60);  // held at the top long enough to fade
    rig.rt.fill_back_buffer(0, 0, 0);
    spark_step(rig);
    // Each step fades red by 2, green by 5 and blue by 8: 253, 250, 247 packed to 5-6-5.
    EXPECT_EQ(rig.pixel(300, 0), ((253 & 0xF8) << 8) | ((250 & 0xFC) << 3) | (247 >> 3));
    for (int n = 2; n <= 51; ++n)
        spark_step(rig);
    ASSERT_EQ(rig.g.list_sparks.list_count(), 1);
    const Spark& s = *rig.g.list_sparks.begin();
    // After 51 steps red is 255 - 102 = 153; green has just reached 0 (255 - 5 × 51), and blue is
    // held at 0.
    EXPECT_EQ(s.red, 255 - 2 * 51);
    EXPECT_EQ(s.green, 0);
    EXPECT_EQ(s.blue, 0);
}

TEST(Sparks, HeldAtTheScreenEdges)
{
    struct Case {
        int x, y, dx, dy, held_x, held_y;
    };
    // Clamped at y 0, at x 639 and at x 0; the other coordinate moves as usual.
    for (const Case c : {Case{300, 10, 0, -16, 300, 0}, Case{637, 200, 3, -5, 639, 195}, Case{2, 200, -3, -5, 0, 195}}) {
        PlayRig rig;
        add_spark(rig.g, c.x, c.y, c.dx, c.dy);
        spark_step(rig);
        const Spark& s = *rig.g.list_sparks.begin();
        EXPECT_EQ(s.x, c.held_x) << c.x << "," << c.y;
        EXPECT_EQ(s.y, c.held_y) << c.x << "," << c.y;
    }
    // One held at the top stays at 0 until its dy turns positive.
    PlayRig rig;
    add_spark(rig.g, 300, 10, 0, -16);
    // dy goes from -16 to 0 over 16 steps; step 17 moves 0 and step 18 moves 1.
    for (int i = 0; i < 16; ++i)
        spark_step(rig);
    EXPECT_EQ(rig.g.list_sparks.begin()->y, 0);
    spark_step(rig);
    spark_step(rig);
    EXPECT_EQ(rig.g.list_sparks.begin()->y, 1);
}

TEST(Sparks, RemovingTheFirstSkipsTheNextForThatStep)
{
    PlayRig rig;
    add_spark(rig.g, 100, 475, 0, 0);
    add_spark(rig.g, 200, 100, 0, 0);
    add_spark(rig.g, 300, 100, 0, 0);
    spark_step(rig);
    // The spark at 475 is removed; the one after it keeps red 255, unstepped, while the third
    // fades to 253.
    ASSERT_EQ(rig.g.list_sparks.list_count(), 2);
    auto it = rig.g.list_sparks.begin();
    EXPECT_EQ(it->red, 255);  // passed over
    EXPECT_EQ((++it)->red, 253);
}

// The cell drawn in each frame, -1 when nothing of the explosion shows.
std::vector<int> explosion_cells(PlayRig& rig, int kind, int frames, std::vector<int>& counts)
{
    // Kind 0 is the big explosion and kind 1 the small one; counts records the list size after
    // each frame.
    add_explosion(rig.g, kind, 100, 100);
    std::vector<int> cells;
    for (int f = 1; f <= frames; ++f) {
        rig.rt.fill_back_buffer(0, 0, 0);
        update_explosions(rig.g);
        int cell = -1;
        // A small one drifts right by a pixel per cell step; search the row for its left edge.
        for (int x = 100; x < 200 && cell < 0; ++x)
            if (rig.pixel(x, 110) != 0)
                cell = test_cell_of_pixel(rig.pixel(x, 110));
        cells.push_back(cell);
        counts.push_back(rig.g.list_explosions.list_count());
    }
    return cells;
}

TEST(Explosions, BigShowsTenCellsOver18FramesThenGoes)
{
    PlayRig rig;
    std::vector<int> counts;
    const auto cells = explosion_cells(rig, 0, 19, counts);
    // The big one shows cell 0 for one frame and then each cell for two frames; it is removed in
    // frame 18 after drawing cell 9.
    const std::vector<int> expected{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, -1};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(counts[16], 1);
    EXPECT_EQ(counts[17], 0);
}

TEST(Explosions, SmallVisible39FramesRemovedAtFrame144)
{
    PlayRig rig;
    std::vector<int> counts;
    const auto cells = explosion_cells(rig, 1, 145, counts);
    for (int f = 1; f <= 7; ++f)
        EXPECT_EQ(cells[f - 1], 0) << f;
    for (int f = 8; f <= 39; ++f)
        EXPECT_EQ(cells[f - 1], (f - 8) / 8 + 1) << f;
    for (int f = 40; f <= 145; ++f)
        EXPECT_EQ(cells[f - 1], -1) << f;
    EXPECT_EQ(counts[142], 1);
    EXPECT_EQ(counts[143], 0);
}

TEST(Explosions, SmallDrawnAt32RightDriftingAPixelPerCellStep)
{
    PlayRig rig;
    add_explosion(rig.g, 1, 100, 100);
    rig.rt.fill_back_buffer(0, 0, 0);
    update_explosions(rig.g);
    EXPECT_EQ(rig.pixel(131, 100), 0);
    EXPECT_NE(rig.pixel(132, 100), 0);
    for (int f = 2; f <= 143; ++f)
        update_explosions(rig.g);
    const Explosion& e = *rig.g.list_explosions.begin();
    // Both count 17 cell steps: 117 = 100 + 17 and 544 = 17 × 32.
    EXPECT_EQ(e.x, 117);
    EXPECT_EQ(e.cell_x, 544);
    update_explosions(rig.g);
    EXPECT_EQ(rig.g.list_explosions.list_count(), 0);
}

TEST(Debris, WindowFromCellX5RunsAcrossTwoImagesUntilTheWrap)
{
    PlayRig rig;
    Debris& d = rig.g.list_debris.list_insert_after_current();
    d = Debris{1, 100, 100, 0, -10, 5};
    std::vector<int> windows, widths;
    for (int f = 0; f < 23; ++f) {
        update_debris(rig.g);
        const Picture* pic = rig.rt.sprite(122);
        windows.push_back(pic->clip_x);
        widths.push_back(pic->clip_w);
        // With a first field of 1, clip_y is 16.
        EXPECT_EQ(pic->clip_y, 16);
    }
    for (int k = 0; k <= 19; ++k)
        EXPECT_EQ(windows[static_cast<std::size_t>(k)], 5 + 16 * k);
    EXPECT_EQ(widths[19], 11);  // 309 is cut at the picture's edge
    EXPECT_EQ(windows[20], 0);
    EXPECT_EQ(windows[21], 16);
    EXPECT_EQ(windows[22], 32);
}

TEST(Debris, WindowAt320DrawsNothing)
{
    PlayRig rig;
    Debris& d = rig.g.list_debris.list_insert_after_current();
    d = Debris{0, 100, 100, 0, -10, 320};
    rig.rt.fill_back_buffer(0, 0, 0);
    update_debris(rig.g);
    // A window at 320 is 0 wide and draws nothing; cell_x then wraps to 0.
    EXPECT_EQ(rig.rt.sprite(122)->clip_w, 0);
    EXPECT_EQ(rig.pixel(100, 90), 0);
    EXPECT_EQ(rig.g.list_debris.begin()->cell_x, 0);
}

TEST(Debris, FallsWithGravityAndLeavesBelow419)
{
    PlayRig rig;
    Debris& d = rig.g.list_debris.list_insert_after_current();
    d = Debris{0, 100, 400, 2, 8, 0};
    update_debris(rig.g);
    // y += dy, x += dx, then dy grows by 1: 400 + 8 = 408, with dy now 9.
    EXPECT_EQ(rig.g.list_debris.begin()->y, 408);
    EXPECT_EQ(rig.g.list_debris.begin()->x, 102);
    EXPECT_EQ(rig.g.list_debris.begin()->dy, 9);
    update_debris(rig.g);  // 417
    EXPECT_EQ(rig.g.list_debris.list_count(), 1);
    update_debris(rig.g);  // 427
    // 417 is still kept, but 427 is past 419 and the debris is removed.
    EXPECT_EQ(rig.g.list_debris.list_count(), 0);
}

}  // namespace
}  // namespace zv
