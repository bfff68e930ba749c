#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// One enemy of `list_enemies`: wave enemies, the boss parts and its darts, and the screenshot
// notice. `sprite` is also the enemy's kind. Cell k is the rectangle
// (k * cell_w, 0, cell_w, cell_h) of the sprite's picture.
struct Enemy {
    int sprite = 0;
    int x = 0;             // left edge before the horizontal wobble
    int y = 0;             // top edge before the vertical wobble
    int speed = 0;         // subtracted from x every frame: positive moves left
    int climb = 0;         // subtracted from y every frame once rise_delay has run out
    int rise_delay = 0;
    int fire_delay = 0;
    int wobble_delay = 0;
    int cell = 0;
    int last_cell = 0;
    int cell_w = 0;
    int cell_h = 0;
    int phase_x = 0;
    int phase_y = 0;
    int amp_x = 0;         // 0: no horizontal wobble
    int amp_y = 0;         // 0: no vertical wobble
    int fire_chance = 0;   // fires when random_upto(fire_chance) is 0; 0 never fires
    int shot_dx = 0;
    int shot_dy = 0;
    int fire_pattern = 0;  // 0 one shot, 1 a cross of four, 2 one of three directions
    int energy = 0;
    int points = 0;        // credited to the owner of the shot that kills it
};

struct EnemyState {
    // Of the enemy being updated: its drawn position is (x + wobble_x, y + wobble_y).
    int wobble_x = 0;
    int wobble_y = 0;
    int enemy_remove = 0;
    // Counts calls of update_enemies, 0..4; never reset, so it runs on from game to game.
    int enemy_anim_tick = 0;
};

// The screenshot notice that save_screenshot leaves drifting along the bottom of the screen.
constexpr int screenshot_notice_sprite = 95;

void update_enemies(Game& g);

}  // namespace zv
