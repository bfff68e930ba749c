#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// The one record of `list_planets` during a game.
struct Planet {
    int x = 0, y = 0;  // top-left corner on the screen
    int clip_x = 0, clip_y = 0, clip_w = 0, clip_h = 0;  // rectangle of sprite 98
    int move_delay = 0;  // frames per pixel of leftward movement
    int tick = 0;        // frames since the last pixel of movement
};

// Scroll offsets and ticks live for the whole run: a new game starts where the last stopped.
struct SceneryState {
    int scroll_far = 0;    // 0..1279
    int scroll_back = 0;   // 0..1279
    int scroll_mid = 0;    // 0..1279
    int scroll_front = 0;  // 0..1278, even
    int scroll_tick2 = 0;  // 0..1
    int scroll_tick6 = 0;  // 0..2
    int planet_kind = 0;   // work variable of respawn_planet
    int star_grey = 0;
    int exhaust_fade = 0;
    int exhaust_jitter_x = 0;
    int exhaust_jitter_y = 0;
};

// The frame's scenery steps, in the order the frame loop calls them.
void update_scroll(Game& g);
void draw_far_background(Game& g);
void update_planets(Game& g);
void draw_landscape(Game& g);
// Stars, engine exhaust and then the sparks, as single pixels in one drawing pass.
void draw_pixel_pass(Game& g);

// Puts the current planet record back at the right edge as one of the three planets.
void respawn_planet(Game& g);

// The exhaust's fade step for a particle of the given life: 128, 64, 42 ... 10 for 1..12.
int exhaust_fade_step(int life);

}  // namespace zv
