/*
 * Checks text, number and starfield drawing by drawing with loaded test pictures and then reading
 * back the back buffer. SetUp loads picture 116 as a 20-by-3 sheet of 16-pixel font cells and
 * picture 113 as a strip of ten digit cells, each cell one flat colour given by text_glyph or
 * digit_glyph. It also sizes star_x for the starfield tests. The helpers then look for those
 * colours down column x + 8, the middle of the cell drawn at x, so each test can tell which glyph
 * landed in each place and how high its top is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text.h"
#include "platform/pixel_format.h"
#include "support/game_rig.h"
#include "support/test_images.h"

namespace zv {
namespace {

// Every font cell is one flat colour that names the cell, so a glyph on the screen tells
// which character was drawn and its top row tells the wave offset.
constexpr std::uint16_t text_cell_base = 1000;
constexpr std::uint16_t digit_cell_base = 3000;

std::uint16_t text_glyph(char c)
{
    // Cells start at the space character (32), so 'A' (65) is cell 33 and its colour is 1033.
    return static_cast<std::uint16_t>(text_cell_base + (c - 32));
}

std::uint16_t digit_glyph(int d)
{
    return static_cast<std::uint16_t>(digit_cell_base + d);
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::load_picture(rig.rt, 116, 320, 48, [](int x, int y) {
            // The cell index is row × 20 + column: pixel (40, 20) lies in cell row 1, column 2, so
            // it is cell 22 with colour 1022, the glyph for '6'.
            return test::rgb_for_565(static_cast<std::uint16_t>(text_cell_base + (y / 16) * 20 + x / 16));
        });
        test::load_picture(rig.rt, 113, 160, 16, [](int x, int) {
            return test::rgb_for_565(digit_glyph(x / 16));
        });
        rig.g.star_x.array_alloc(501);
    }

    // The back buffer is row-major, with screen_width pixels per row.
    std::uint16_t pixel(int x, int y) const { return rig.rt.back_buffer()[y * screen_width + x]; }

    // The top row of the glyph cell drawn at column x, or -1 when column x shows none.
    int glyph_top(int x, std::uint16_t glyph) const
    {
        // The scan runs from the top, so the first match is the glyph's top row.
        for (int y = 0; y < screen_height; ++y)
            if (pixel(x + 8, y) == glyph)
                return y;
        return -1;
    }

    bool column_blank(int x) const
    {
        // Any non-zero pixel counts, so a glyph of any colour makes the column not blank.
        for (int y = 0; y < screen_height; ++y)
            if (pixel(x + 8, y) != 0)
                return false;
        return true;
    }

    test::GameRig rig;
};

TEST_F(TextTest, LeadingBlanksTakeTheirPlacesAndDrawNothing)
{
    const std::string text = "    Start the Game";
    draw_wavy_text(rig.g, 130, 200, text, 0, 0, 0);
    EXPECT_EQ(glyph_top(210, text_glyph('S')), 200);
    // Letter n is expected at 130 + 16 × (n + 1), one cell right of the given x: 'S' is at index
    // 4, so 130 + 80 = 210. Blanks keep their places but leave their column black, and lower-case
    // letters are expected to use the upper-case cells.
    for (std::size_t n = 0; n < text.size(); ++n) {
        const int x = 130 + 16 * static_cast<int>(n + 1);
        if (text[n] == ' ')
            EXPECT_TRUE(column_blank(x)) << "letter " << n + 1;
        else
            EXPECT_EQ(glyph_top(x, text_glyph(std::toupper(text[n]))), 200) << "letter " << n + 1;
    }
}

struct WaveCase {
    std::string text;
    int phase, amplitude, step;
    std::vector<int> offsets;  // per letter; a blank or unknown character: no glyph
};

class WaveOffsets : public TextTest, public ::testing::WithParamInterface<WaveCase> {};

// Sentinel offset meaning the letter's column must stay black instead of showing a glyph.
constexpr int no_glyph = 9999;

// The expected tops follow round(amplitude × sin((phase + step × n) / 60)) for letter index n from
// 0. For "AB" with phase 120, step 120 and amplitude 50 this gives sin(2) × 50 = 45.5, so 45, and
// sin(4) × 50 = −37.8, so −38. Blanks, '^' and '_' still advance n, as the expected 48 for " A"
// and 84 for "A^B" show.
TEST_P(WaveOffsets, EachLetterStandsOnTheWave)
{
    const WaveCase& c = GetParam();
    draw_wavy_text(rig.g, 100, 200, c.text, c.phase, c.amplitude, c.step);
    for (std::size_t n = 0; n < c.text.size(); ++n) {
        const int x = 100 + 16 * static_cast<int>(n + 1);
        if (c.offsets[n] == no_glyph) {
            EXPECT_TRUE(column_blank(x)) << "letter " << n + 1;
            continue;
        }
        const char upper = static_cast<char>(std::toupper(c.text[n]));
        EXPECT_EQ(glyph_top(x, text_glyph(upper)), 200 + c.offsets[n]) << "letter " << n + 1;
    }
}

// sin(0.5) x 100 = 47.9 and sin(4) x 50 = -37.8: rounding, not truncation, in both directions.
INSTANTIATE_TEST_SUITE_P(Text, WaveOffsets, ::testing::Values(
    WaveCase{"ABC", 30, 100, 30, {48, 84, 100}},
    WaveCase{"AB", 120, 50, 120, {45, -38}},
    WaveCase{"XYZ", 0, 77, 40, {0, 48, 75}},
    WaveCase{" A", 0, 100, 30, {no_glyph, 48}},
    WaveCase{"A^B", 0, 100, 30, {0, no_glyph, 84}},
    WaveCase{"A_B", 0, 100, 30, {0, no_glyph, 84}},
    WaveCase{"Send", 0, 0, 50, {0, 0, 0, 0}},
    WaveCase{"HIJ", 7, 0, 90, {0, 0, 0}}));

struct NumberCase {
    int value, digits;
    std::string shown;
};

class NumberDigits : public TextTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberDigits, ZeroPaddedNeverCut)
{
    const NumberCase& c = GetParam();
    // Digits start one cell right of x, like text, and are read at row 19, the top row of each
    // digit cell. A value longer than the digit count is shown whole, and a count of 0 shows only
    // the value's own digits.
    draw_number(rig.g, 50, 19, c.value, c.digits);
    for (std::size_t j = 0; j < c.shown.size(); ++j)
        EXPECT_EQ(pixel(50 + 16 * static_cast<int>(j + 1), 19), digit_glyph(c.shown[j] - '0')) << "digit " << j + 1;
    // The cell at x itself and the cell after the last digit must stay black, so nothing is drawn
    // around the digits.
    const int after = 50 + 16 * static_cast<int>(c.shown.size() + 1);
    EXPECT_EQ(pixel(after, 19), 0);
    EXPECT_EQ(pixel(50, 19), 0);
}

INSTANTIATE_TEST_SUITE_P(Text, NumberDigits, ::testing::Values(
    NumberCase{1234, 6, "001234"},
    NumberCase{1234567, 6, "1234567"},
    NumberCase{42, 0, "42"},
    NumberCase{0, 3, "000"}));

TEST_F(TextTest, StarfieldThreeSpeedsAndWrapTo639)
{
    struct Star {
        int row, x, grey, next_x;
        bool drawn;
    };
    // Each star_x entry holds the x of the single star on that row. The expected grey follows row
    // mod 3 (1 gives 85, 2 gives 125, 0 gives 255), and the star moves left by 1, 2 or 3 to match.
    // Each star is drawn at its old x before it moves. Rows 6 (x 2, speed 3) and 7 (x 0, speed 1)
    // both reach −1 and land on 639; row 8 at x 640 is off screen, so it moves to 638 without
    // being drawn.
    const std::vector<Star> stars = {
        {1, 100, 85, 99, true},   {2, 100, 125, 98, true}, {3, 100, 255, 97, true},
        {4, 300, 85, 299, true},  {6, 2, 255, 639, true},  {4 + 3, 0, 85, 639, true},
        {8, 640, 125, 638, false}, {479, 5, 125, 3, true},
    };
    // Row 0 holds a marker value, so the test can show that row 0 is neither moved nor drawn.
    rig.g.star_x[0] = 123;
    for (const Star& s : stars)
        rig.g.star_x[s.row] = s.x;
    draw_starfield(rig.g);
    for (const Star& s : stars) {
        if (s.drawn) {
            EXPECT_EQ(pixel(s.x, s.row), rgb565(s.grey, s.grey, s.grey)) << "row " << s.row;
        }
        EXPECT_EQ(rig.g.star_x[s.row], s.next_x) << "row " << s.row;
    }
    EXPECT_EQ(rig.g.star_x[0], 123);
    for (int x = 0; x < screen_width; ++x)
        EXPECT_EQ(pixel(x, 0), 0);
}

TEST_F(TextTest, StarAt640IsDrawnFromTheNextCallOn)
{
    // The first call moves row 8's star to 638 without drawing it; after the buffer is cleared,
    // the second call must draw it there.
    rig.g.star_x[8] = 640;
    draw_starfield(rig.g);
    rig.rt.fill_back_buffer(0, 0, 0);
    draw_starfield(rig.g);
    EXPECT_EQ(pixel(638, 8), rgb565(125, 125, 125));
}

}  // namespace
}  // namespace zv
