#pragma once

namespace zv {

struct Game;

// The start-up, then the outer loop of phases for ever; leaves only through `end_program`.
void main_program(Game& g);

}  // namespace zv
