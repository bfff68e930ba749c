#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct PlayerState {};

void update_players_input(Game& g);

}  // namespace zv
