#pragma once

namespace zv {

struct Game;

// The pictures each phase loads, in their order.
void load_title_sprites(Game& g);
void load_game_sprites(Game& g);
void reload_page_sprites(Game& g);

}  // namespace zv
