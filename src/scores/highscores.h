#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct HighScoreTable {};

void load_highscores(Game& g);
void record_highscores(Game& g);
void highscore_screen(Game& g);

}  // namespace zv
