#include "game/game.h"
#include "scores/highscores.h"

namespace zv {

void highscore_screen(Game&) {}

}  // namespace zv
