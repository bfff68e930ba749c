#include "game/text.h"
#include "game/game.h"

namespace zv {

void draw_wavy_text(Game&, int, int, std::string, int, int, int) {}
void draw_number(Game&, int, int, int, int) {}
void draw_starfield(Game&) {}

}  // namespace zv
