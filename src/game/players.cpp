#include "game/game.h"

namespace zv {

void update_players_input(Game&) {}

}  // namespace zv
