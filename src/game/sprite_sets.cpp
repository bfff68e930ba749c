#include "game/sprite_sets.h"
#include "game/game.h"

namespace zv {

void load_title_sprites(Game&) {}
void load_game_sprites(Game&) {}
void reload_page_sprites(Game&) {}

}  // namespace zv
