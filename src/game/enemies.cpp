#include "game/game.h"

namespace zv {

void update_enemies(Game&) {}

}  // namespace zv
