#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// A ball fired by an enemy: sprite 115, ten 8x8 cells in one row.
struct EnemyShot {
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int cell = 0;
};

void update_enemy_shots(Game& g);

}  // namespace zv
