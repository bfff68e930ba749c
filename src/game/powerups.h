#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct PowerUp {};
struct PowerUpState {};

void spawn_powerup(Game& g);
void update_powerups(Game& g);

}  // namespace zv
