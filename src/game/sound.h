#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct SoundState {};

void start_sound(Game& g);
void load_sounds(Game& g);
void play_sample(Game& g, int index);
void set_music_order(Game& g, int order);
void close_sound_library(Game& g);

}  // namespace zv
