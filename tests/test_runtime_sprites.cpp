// The sprite store: clip rectangles, opaque and keyed draws cut at the screen, collisions.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "support/test_images.h"

namespace zv {
namespace {

using test::load_picture;
using test::rgb_for_565;
using test::Rgb;

// SetUp fills white, which packs to 0xFFFF, and covered_area counts every other value as drawn.
// column_colour's 565 values are x + 1, which never reach 0xFFFF at these widths.
constexpr std::uint16_t background = 0xFFFF;

// Each column of the picture has its own 565 value: column + 1.
Rgb column_colour(int x, int) { return rgb_for_565(static_cast<std::uint16_t>(x + 1)); }

// Starts as an empty box, with left and top past the screen and right and bottom at -1, so width
// and height are 0 until some pixel widens it.
struct Covered {
    int left = screen_width, top = screen_height, right = -1, bottom = -1;  // inclusive
    int width() const { return right < left ? 0 : right - left + 1; }
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

// Scans the whole buffer for the bounding box of non-background pixels. It says nothing about gaps
// inside the box.
Covered covered_area(const Runtime& rt)
{
    Covered c;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (rt.back_buffer()[y * screen_width + x] != background) {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
        }
    }
    return c;
}

std::uint16_t pixel(const Runtime& rt, int x, int y) { return rt.back_buffer()[y * screen_width + x]; }

class SpriteTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Runtime rt{backend};

    void SetUp() override { rt.fill_back_buffer(255, 255, 255); }
};

struct ClipCase {
    const char* what;
    int pic_w, pic_h;
    int clip_x, clip_y, clip_w, clip_h;
    int shown_w, shown_h;
    int first_column;  // of the picture, shown at screen x 0
};

class SpriteClip : public SpriteTest, public ::testing::WithParamInterface<ClipCase> {};

// Draws at the screen origin, so the covered box is the clip cut to the picture. Because column x
// has 565 value x + 1, the pixel at screen x 0 tells which picture column came first, and the last
// shown pixel must be first_column + shown_w.
TEST_P(SpriteClip, DrawsTheClipCutAtThePictureEdge)
{
    const ClipCase& c = GetParam();
    load_picture(rt, 7, c.pic_w, c.pic_h, column_colour);
    rt.set_sprite_clip(7, c.clip_x, c.clip_y, c.clip_w, c.clip_h);
    rt.draw_sprite_opaque(7, 0, 0);

    const Covered area = covered_area(rt);
    EXPECT_EQ(area.width(), c.shown_w);
    EXPECT_EQ(area.height(), c.shown_h);
    if (c.shown_w > 0) {
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        EXPECT_EQ(pixel(rt, 0, 0), c.first_column + 1);
        EXPECT_EQ(pixel(rt, c.shown_w - 1, 0), c.first_column + c.shown_w);
    }
}

// Traced: window_past_right_edge clips 640 columns from 1900 of a 1920-wide picture, leaving
// columns 1900..1919, 20 in all. starts_before_left_edge asks for columns -4..3, keeps 0..3 and
// draws them from screen x 0. A clip that starts at or past the right or bottom edge, or has zero
// width, draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteClip,
    ::testing::Values(ClipCase{"taller_than_picture", 32, 8, 0, 0, 8, 10, 8, 8, 0},
                      ClipCase{"window_of_strip", 1920, 30, 0, 0, 640, 100, 640, 30, 0},
                      ClipCase{"window_at_1279", 1920, 30, 1279, 0, 640, 30, 640, 30, 1279},
                      ClipCase{"window_past_right_edge", 1920, 30, 1900, 0, 640, 30, 20, 30, 1900},
                      ClipCase{"starts_at_right_edge", 32, 8, 32, 0, 8, 8, 0, 0, 0},
                      ClipCase{"starts_past_right_edge", 32, 8, 40, 0, 8, 8, 0, 0, 0},
                      ClipCase{"starts_at_bottom_edge", 32, 8, 0, 8, 8, 8, 0, 0, 0},
                      ClipCase{"starts_before_left_edge", 32, 8, -4, 0, 8, 8, 4, 8, 0},
                      ClipCase{"zero_width", 32, 8, 4, 0, 0, 8, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// Loading again at number 3 drops the 8x8 clip, so the new 20x5 picture is drawn whole.
TEST_F(SpriteTest, LoadResetsTheClipToTheWholePicture)
{
    load_picture(rt, 3, 32, 8, column_colour);
    rt.set_sprite_clip(3, 8, 0, 8, 8);
    load_picture(rt, 3, 20, 5, column_colour);
    rt.draw_sprite_opaque(3, 0, 0);
    const Covered area = covered_area(rt);
    EXPECT_EQ(area.width(), 20);
    EXPECT_EQ(area.height(), 5);
}

TEST_F(SpriteTest, KeyedLeavesOutEveryPixelThatReducesToZero)
{
    // pure black, near-black (r<8, g<4, b<8), the darkest visible red, white
    const Rgb row[] = {{0, 0, 0}, {7, 3, 7}, {8, 0, 0}, {255, 255, 255}};
    load_picture(rt, 1, 4, 1, [&](int x, int) { return row[x]; });

    // The opaque draw writes every pixel, the black ones as 0.
    rt.draw_sprite_opaque(1, 0, 0);
    EXPECT_EQ(pixel(rt, 0, 0), 0);
    EXPECT_EQ(pixel(rt, 1, 0), 0);
    // {8,0,0} keeps 8 >> 3 = 1 in red, giving 0x0800, while {7,3,7} shifts to 0 in every channel.
    EXPECT_EQ(pixel(rt, 2, 0), 0x0800);
    EXPECT_EQ(pixel(rt, 3, 0), 0xFFFF);

    // A blue background leaves the pixels the keyed draw skips visible as unchanged blue.
    rt.fill_back_buffer(0, 0, 255);
    const std::uint16_t blue = pixel(rt, 0, 0);
    rt.draw_sprite_keyed(1, 0, 0);
    EXPECT_EQ(pixel(rt, 0, 0), blue);
    EXPECT_EQ(pixel(rt, 1, 0), blue);
    EXPECT_EQ(pixel(rt, 2, 0), 0x0800);
    EXPECT_EQ(pixel(rt, 3, 0), 0xFFFF);
}

struct EdgeCase {
    const char* what;
    int x, y;
    int left, top, width, height;  // covered screen area
    int first_column;              // of the picture, at `left`
};

class SpriteScreenEdge : public SpriteTest, public ::testing::WithParamInterface<std::tuple<EdgeCase, bool>> {};

// Every picture pixel is x + 1, never zero, so the keyed draw and the opaque draw must cover the
// same area.
TEST_P(SpriteScreenEdge, IsCutAtTheScreen)
{
    const auto& [c, keyed] = GetParam();
    load_picture(rt, 2, 10, 10, column_colour);
    keyed ? rt.draw_sprite_keyed(2, c.x, c.y) : rt.draw_sprite_opaque(2, c.x, c.y);
    const Covered area = covered_area(rt);
    ASSERT_EQ(area.width(), c.width);
    ASSERT_EQ(area.height(), c.height);
    if (c.width > 0) {
        EXPECT_EQ(area.left, c.left);
        EXPECT_EQ(area.top, c.top);
        EXPECT_EQ(pixel(rt, c.left, c.top), c.first_column + 1);
    }
}

// top_left at (-5,-5) keeps picture columns and rows 5..9 at screen 0..4. bottom_right at
// (635,475) keeps 0..4 at 635..639. far_off_top's y of -100000 must be cut away entirely.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteScreenEdge,
    ::testing::Combine(::testing::Values(EdgeCase{"top_left", -5, -5, 0, 0, 5, 5, 5},
                                         EdgeCase{"bottom_right", 635, 475, 635, 475, 5, 5, 0},
                                         EdgeCase{"off_right", 640, 0, 0, 0, 0, 0, 0},
                                         EdgeCase{"off_left", -10, 0, 0, 0, 0, 0, 0},
                                         EdgeCase{"off_bottom", 0, 480, 0, 0, 0, 0, 0},
                                         EdgeCase{"far_off_top", 0, -100000, 0, 0, 0, 0, 0}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).what) + (std::get<1>(info.param) ? "_keyed" : "_opaque");
    });

TEST_F(SpriteTest, EmptyNumberDrawsNothing)
{
    load_picture(rt, 4, 10, 10, column_colour);
    rt.release_sprite(4);
    // Number 4 was released and number 99 was never loaded. Neither draw may touch the screen, and
    // sprite(4) reports nullptr.
    rt.draw_sprite_opaque(4, 0, 0);
    rt.draw_sprite_keyed(4, 0, 0);
    rt.draw_sprite_opaque(99, 0, 0);
    EXPECT_EQ(covered_area(rt).width(), 0);
    EXPECT_EQ(rt.sprite(4), nullptr);
}

TEST_F(SpriteTest, CopyOfTheBackBufferDrawsBackTheSameScreen)
{
    rt.fill_back_buffer(10, 200, 30);
    rt.drawing_begin(rt.screen_draw_target());
    rt.drawing_put_pixel(639, 479, Runtime::rgb_pack(255, 0, 0));
    rt.drawing_end();
    // Snapshot of the whole buffer, including the red corner put at (639,479), so the copy is
    // checked down to its last pixel.
    const std::vector<std::uint16_t> before(rt.back_buffer(), rt.back_buffer() + screen_width * screen_height);
    // The copy becomes a 640x480 sprite whose opaque draw at the origin puts back every pixel
    // after the black refill.
    rt.copy_back_buffer_to_sprite(9);
    rt.fill_back_buffer(0, 0, 0);
    rt.draw_sprite_opaque(9, 0, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), rt.back_buffer()));
    EXPECT_EQ(rt.sprite_width(9), 640);
    EXPECT_EQ(rt.sprite_height(9), 480);
}

struct BoxCase {
    const char* what;
    int xb, yb;
    int expected;
};

class SpriteBoxOverlap : public SpriteTest, public ::testing::WithParamInterface<BoxCase> {};

// Picture a is 10x10 at (100,100), covering columns 100..109. xb 110 puts b's first column right
// beside a's last and still counts; 111 leaves column 110 empty and gives 0. Vertically, yb 89
// covers rows 89..98 and leaves row 99 free. Both argument orders must agree.
TEST_P(SpriteBoxOverlap, TouchingCounts)
{
    const BoxCase& c = GetParam();
    // The pictures are all black, so the box test looks only at rectangles, not at pixels.
    load_picture(rt, 1, 10, 10, [](int, int) { return Rgb{0, 0, 0}; });
    load_picture(rt, 2, 10, 10, [](int, int) { return Rgb{0, 0, 0}; });
    EXPECT_EQ(rt.sprites_overlap(1, 100, 100, 2, c.xb, c.yb), c.expected);
    EXPECT_EQ(rt.sprites_overlap(2, c.xb, c.yb, 1, 100, 100), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteBoxOverlap,
                         ::testing::Values(BoxCase{"inside", 105, 105, 1}, BoxCase{"touch_right", 110, 100, 1},
                                           BoxCase{"touch_left", 90, 100, 1}, BoxCase{"touch_below", 100, 110, 1},
                                           BoxCase{"touch_corner", 110, 110, 1}, BoxCase{"gap_right", 111, 100, 0},
                                           BoxCase{"gap_above", 100, 89, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SpriteTest, BoxOverlapUsesTheClipRectangles)
{
    load_picture(rt, 1, 40, 10, column_colour);
    load_picture(rt, 2, 10, 10, column_colour);
    // Sprite 1 is 40 wide, so at x 0 its box reaches sprite 2 at x 30. After clipping sprite 1 to
    // 10 columns the boxes are 20 apart. An unloaded number never overlaps.
    EXPECT_EQ(rt.sprites_overlap(1, 0, 0, 2, 30, 0), 1);
    rt.set_sprite_clip(1, 0, 0, 10, 10);
    EXPECT_EQ(rt.sprites_overlap(1, 0, 0, 2, 30, 0), 0);
    EXPECT_EQ(rt.sprites_overlap(1, 0, 0, 99, 0, 0), 0);
}

// Picture 1: two 4x4 cells side by side, each with one lit pixel at its bottom right.
// Picture 2: one 4x4 cell lit only at its top left.
class SpritePixelOverlap : public SpriteTest {
protected:
    void SetUp() override
    {
        // Lit pixels sit at (3,3) and (7,3). The clip keeps columns 4..7, so (7,3) sits at
        // clip-local (3,3).
        load_picture(rt, 1, 8, 4, [](int x, int y) { return (x % 4 == 3 && y == 3) ? Rgb{255, 255, 255} : Rgb{}; });
        load_picture(rt, 2, 4, 4, [](int x, int y) { return (x == 0 && y == 0) ? Rgb{255, 0, 0} : Rgb{}; });
        rt.set_sprite_clip(1, 4, 0, 4, 4);
    }
};

TEST_F(SpritePixelOverlap, OnlyWhereBothHaveANonBlackPixel)
{
    // Sprite 1 at (10,10) puts its lit pixel at (13,13), and sprite 2 at (13,13) puts its lit
    // pixel there too. At (12,12) the lit pixels are a step apart although the boxes overlap. At
    // (14,14) box 1 covers 10..13 and box 2 starts at 14.
    EXPECT_EQ(rt.sprites_overlap_pixels(1, 10, 10, 2, 13, 13), 1);
    EXPECT_EQ(rt.sprites_overlap_pixels(2, 13, 13, 1, 10, 10), 1);
    EXPECT_EQ(rt.sprites_overlap_pixels(1, 10, 10, 2, 12, 12), 0);  // boxes overlap, pixels don't
    EXPECT_EQ(rt.sprites_overlap_pixels(1, 10, 10, 2, 14, 14), 0);  // boxes only touch
    EXPECT_EQ(rt.sprites_overlap_pixels(1, 10, 10, 2, 30, 30), 0);
}

TEST_F(SpritePixelOverlap, NearBlackDoesNotCollide)
{
    load_picture(rt, 2, 4, 4, [](int, int) { return Rgb{7, 3, 7}; });
    // (7,3,7) reduces to 0 in 565, the same as black, so no pixel of picture 2 counts as lit.
    EXPECT_EQ(rt.sprites_overlap_pixels(1, 10, 10, 2, 13, 13), 0);
}

TEST_F(SpritePixelOverlap, WorksOffScreen)
{
    // The same 3,3 offset as the first case, but far off screen: the pixel test works from
    // positions, not from the screen.
    EXPECT_EQ(rt.sprites_overlap_pixels(1, -500, 900, 2, -497, 903), 1);
}

}  // namespace
}  // namespace zv
