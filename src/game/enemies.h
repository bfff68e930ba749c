#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct Enemy {};
struct EnemyState {};

void update_enemies(Game& g);

}  // namespace zv
