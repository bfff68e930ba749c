#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// Inputs of the wave spawners, set by the level timeline just before each call.
struct TimelineState {
    int wave_count = 0;  // a spawner adds wave_count + 1 members
    int wave_x = 0;      // start x of spawn_wave_swarm
};

void level_timeline(Game& g);

// Wave spawners: each appends wave_count + 1 members after the current record of list_enemies.
void spawn_wave_drifters(Game& g);
void spawn_wave_snake(Game& g);
void spawn_wave_crossfire(Game& g);
void spawn_wave_darts(Game& g);
void spawn_wave_weavers(Game& g);
void spawn_cruiser(Game& g);
void spawn_wave_tanks(Game& g);
void spawn_wave_carriers(Game& g);
void spawn_wave_swarm(Game& g);

}  // namespace zv
