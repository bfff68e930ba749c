#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct TimelineState {};

void level_timeline(Game& g);

}  // namespace zv
