#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct EnemyShot {};

void update_enemy_shots(Game& g);

}  // namespace zv
