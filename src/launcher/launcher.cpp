#include "game/game.h"

namespace zv {

void launcher_window(Game&) {}

}  // namespace zv
