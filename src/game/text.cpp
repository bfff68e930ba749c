/*
 * Draws text and numbers from 16-pixel glyph sheets, and a one-pixel starfield, through the
 * runtime. Each glyph is cut from its font sprite with set_sprite_clip and drawn at x + 16 times
 * its 1-based position. The starfield keeps per-row star positions in g.star_x from one frame to
 * the next.
 */
#include "game/text.h"

#include <cmath>
#include <cstdint>

#include "program/game.h"

namespace zv {

namespace {

constexpr int text_font = 116;
constexpr int digit_font = 113;
constexpr int glyph = 16;
constexpr int font_columns = 20;

// The phase runs in 64 bits: pages keep adding to it for the whole run. nearbyint in the
// default rounding mode sends exact halves to the even neighbour.
int wave_offset(std::int64_t phase, int amplitude)
{
    // The phase is scaled so that 60 units make one radian. Example: phase 30 with amplitude 20
    // gives sin(0.5) * 20 = 9.59, which rounds to 10.
    return static_cast<int>(std::nearbyint(std::sin(static_cast<double>(phase) * 3.0 / 180.0) * amplitude));
}

unsigned char upper_case(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

void draw_wavy_text(Game& g, int x, int y, std::string text, int phase, int amplitude, int step)
{
    std::int64_t letter_phase = phase;
    for (std::size_t n = 0; n < text.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        const int code = upper_case(static_cast<unsigned char>(text[n]));
        // Cells count from the space character, so index 0 is a blank that is skipped but still
        // advanced the phase. Example: 'a' becomes 'A' (65), index 33, row 1, column 13.
        const int index = code - 32;
        const int offset = wave_offset(letter_phase, amplitude);
        letter_phase += step;
        if (index == 0)
            continue;
        // There are three rows of 20 cells. Characters below space (negative index) and indexes of
        // 60 and up give a column outside 0..19 and are dropped.
        const int row = index < 20 ? 0 : (index < 40 ? 1 : 2);
        const int column = index - font_columns * row;
        if (column < 0 || column >= font_columns)
            continue;
        g.rt.set_sprite_clip(text_font, glyph * column, glyph * row, glyph, glyph);
        g.rt.draw_sprite_keyed(text_font, x + glyph * i, y + offset);
    }
}

void draw_number(Game& g, int x, int y, int value, int digits)
{
    std::string s = std::to_string(value);
    // Padding only happens when digits is positive and the text is shorter; for example, 7 with
    // digits 3 becomes "007".
    if (digits > 0 && static_cast<int>(s.size()) < digits)
        s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    for (std::size_t n = 0; n < s.size(); ++n) {
        // A minus sign is not drawn, but it keeps its slot, so the digits stay where they would
        // be.
        if (s[n] < '0' || s[n] > '9')
            continue;
        const int j = static_cast<int>(n) + 1;
        g.rt.set_sprite_clip(digit_font, glyph * (s[n] - '0'), 0, glyph, glyph);
        g.rt.draw_sprite_opaque(digit_font, x + glyph * j, y);
    }
}

void draw_starfield(Game& g)
{
    static constexpr int grey_of_speed[4] = {0, 85, 125, 255};
    g.rt.drawing_begin(g.rt.screen_draw_target());
    int speed = 1;
    // Row 0 is never drawn. Speed cycles 1, 2, 3 down the rows, and the faster stars are the
    // brighter ones; index 0 of the grey table is unused.
    for (int row = 1; row <= 479; ++row) {
        const int grey = grey_of_speed[speed];
        int& star = g.star_x[row];
        // A star outside 0..639 is not drawn this frame but still moves, and it wraps to 639 once
        // it passes below 0.
        if (star >= 0 && star <= 639)
            g.rt.drawing_put_pixel(star, row, Runtime::rgb_pack(grey, grey, grey));
        star -= speed;
        if (star < 0)
            star = 639;
        speed = speed == 3 ? 1 : speed + 1;
    }
    g.rt.drawing_end();
}

}  // namespace zv
