#include "game/game.h"

namespace zv {

void credits_screen(Game&) {}

void demo_end_screen(Game&) {}

}  // namespace zv
