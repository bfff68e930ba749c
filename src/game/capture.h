#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct CaptureState {};

void save_screenshot(Game& g);
void pause_screen(Game& g);
void draw_fps(Game& g);

}  // namespace zv
