#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct LauncherState {};

void launcher_window(Game& g);

}  // namespace zv
