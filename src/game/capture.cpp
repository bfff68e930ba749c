#include "game/game.h"

namespace zv {

void save_screenshot(Game&) {}

void pause_screen(Game&) {}

void draw_fps(Game&) {}

}  // namespace zv
