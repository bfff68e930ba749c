#include "scores/online.h"

#include "game/game.h"

namespace zv {

void online_submit(Game&) {}

}  // namespace zv
