#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct PlayerShot {};

void player_hit(Game& g, int player);

}  // namespace zv
