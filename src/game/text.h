#pragma once

#include <string>

namespace zv {

struct Game;

void draw_wavy_text(Game& g, int x, int y, std::string text, int phase, int amplitude, int step);
void draw_number(Game& g, int x, int y, int value, int digits);
void draw_starfield(Game& g);

}  // namespace zv
