#include "game/game.h"

namespace zv {

void load_highscores(Game&) {}

void record_highscores(Game&) {}

void highscore_screen(Game&) {}

}  // namespace zv
