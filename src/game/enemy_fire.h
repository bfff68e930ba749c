#pragma once
#include "game/enemies.h"

namespace zv {

// The enemy's roll to fire this update and, when it fires, its pattern of shots from its drawn
// position (x, y).
void enemy_try_fire(Game& g, const Enemy& e, int x, int y);

}  // namespace zv
