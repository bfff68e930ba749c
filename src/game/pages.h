#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct PageState {};

void credits_screen(Game& g);
void demo_end_screen(Game& g);

}  // namespace zv
