#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct TitleState {};

void set_menu_state_once(Game& g);
void title_setup(Game& g);
void title_loop(Game& g);

}  // namespace zv
