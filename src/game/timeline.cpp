#include "game/game.h"

namespace zv {

void level_timeline(Game&) {}

}  // namespace zv
