#pragma once

#include <string>

namespace zv {

struct Game;

// The text font (sprite 116), letter i (from 1) at x + 16 i, lifted by a sine wave whose phase
// advances by `step` per letter, blanks and unknown characters included.
void draw_wavy_text(Game& g, int x, int y, std::string text, int phase, int amplitude, int step);
// The digit font (sprite 113), zero-padded to `digits`; longer values are drawn whole.
void draw_number(Game& g, int x, int y, int value, int digits);
// One star per screen row 1..479 from `g.star_x`, drawn where it stood, then moved left.
void draw_starfield(Game& g);

}  // namespace zv
