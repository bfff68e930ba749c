#include "game/game.h"

namespace zv {

void spawn_boss(Game&) {}

void update_boss(Game&) {}

}  // namespace zv
