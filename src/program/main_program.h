#pragma once

namespace zv {

struct Game;

// The start-up, then the outer loop of phases for ever; leaves only through `end_program`
// (exit code 0), or with exit code 1 when the display cannot be started.
void main_program(Game& g);

// The shared star and exhaust arrays, sized by g.star_max and g.exhaust_max, as the start-up
// makes them.
void create_star_and_exhaust_arrays(Game& g);

// The steps that join a finished game to the high-score steps and back to the title.
void after_game_flow(Game& g);

}  // namespace zv
