#pragma once

namespace zv {

struct Game;

// The status display: one panel per player still in the game, drawn opaque under the play.
void draw_hud(Game& g);

}  // namespace zv
