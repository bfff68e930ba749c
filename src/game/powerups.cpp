#include "game/game.h"

namespace zv {

void spawn_powerup(Game&) {}

void update_powerups(Game&) {}

}  // namespace zv
