#pragma once

namespace zv {

struct Game;

// The pictures each phase loads, in their order, from the embedded catalogue.
// Title set-up: 116, 118, 119, 117.
void load_title_sprites(Game& g);
// Game set-up: frees the title pictures 119, 117 and 118, then loads the whole game set.
void load_game_sprites(Game& g);
// After a finished game, for the pages that follow it: 117, then 119.
void reload_page_sprites(Game& g);

}  // namespace zv
