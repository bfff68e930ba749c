#include "game/game.h"

namespace zv {

void player_hit(Game&, int) {}

}  // namespace zv
