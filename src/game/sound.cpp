#include "game/game.h"

namespace zv {

void start_sound(Game&) {}

void load_sounds(Game&) {}

void play_sample(Game&, int) {}

void set_music_order(Game&, int) {}

void close_sound_library(Game&) {}

}  // namespace zv
