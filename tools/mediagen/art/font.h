#pragma once
// The game's lettering: one stroke-drawn alphabet with chamfered corners, used at every
// size (text font, logos, labels), so all the text shares one look.
#include <functional>
#include <string_view>

#include "art/canvas.h"
#include "art/shapes.h"

namespace mediagen::art {

struct TextStyle {
    float unit = 1.8f;      // pixels per design unit; a glyph is 4 units wide, 6 tall
    float stroke = 1.25f;   // stroke half-width, px
    float outline = 1.0f;   // dark rim width, px
    float advance = 6.0f;   // units from one letter to the next
    float slant = 0.0f;     // x shift per px upwards (italic)
    float stretch = 1.0f;   // horizontal scale of the letters (not of the advance)
    Rgb rim = rgb(22, 26, 70);
    // Fill colour by height within the letter (0 top, 1 bottom).
    std::function<Rgb(float)> fill;
    float shadow = 0.0f;    // drop shadow offset, px (0: none)
};

// The bright chrome of the game's text: sky above a dark horizon, warm light below.
Rgb chrome(float t);
TextStyle chrome_style(float unit, float stroke, float outline);

// Top-left of the first letter's design box at `origin`.
void draw_text(Canvas& c, std::string_view text, Vec origin, const TextStyle& style);
float text_width(std::string_view text, const TextStyle& style);
// True when the alphabet has strokes for the character.
bool has_glyph(char ch);

}  // namespace mediagen::art
