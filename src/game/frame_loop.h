#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct FrameState {};

enum class GameOutcome { finished, escaped };

void game_setup(Game& g);
GameOutcome game_loop(Game& g);

}  // namespace zv
