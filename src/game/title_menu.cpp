/*
 * Each of these three entry points has an empty body.
 */
#include "game/game.h"

namespace zv {

void set_menu_state_once(Game&) {}

void title_setup(Game&) {}

void title_loop(Game&) {}

}  // namespace zv
