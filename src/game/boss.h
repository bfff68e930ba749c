#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct BossState {};

void spawn_boss(Game& g);
void update_boss(Game& g);

}  // namespace zv
