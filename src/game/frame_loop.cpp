#include "game/game.h"

namespace zv {

void game_setup(Game&) {}

GameOutcome game_loop(Game&)
{
    return GameOutcome::escaped;
}

}  // namespace zv
