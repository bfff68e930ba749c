#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// An orb (sprite 121) that gives `weapon_type` to the ship that touches it.
struct PowerUp {
    int weapon_type = 0;  // 1 three-way spread, 2 five-way spread, 3 missile, 4 bomb
    int x = 0;
    int y = 0;            // before the bobbing; never changes
    int speed = 0;
    int cell = 0;
    int last_cell = 0;
    int cell_w = 0;
    int cell_h = 0;
    int phase_x = 0;
    int phase_y = 0;
    int amp_x = 0;
    int amp_y = 0;
};

struct PowerUpState {
    // Inputs of spawn_powerup, set by the level timeline.
    int powerup_type = 0;
    int powerup_x = 0;
    int powerup_y = 0;
    // Of the orb being processed.
    int powerup_remove = 0;
    int wobble_x = 0;
    int wobble_y = 0;
    int cell_offset = 0;
    // The duplicate search of a pick-up (its flag is PlayerState::weapon_known).
    int slot_search_i = 0;
};

void spawn_powerup(Game& g);
void update_powerups(Game& g);

}  // namespace zv
