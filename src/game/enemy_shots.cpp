#include "game/game.h"

namespace zv {

void update_enemy_shots(Game&) {}

}  // namespace zv
