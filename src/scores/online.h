#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct OnlineState {};

// The question page and, when the player agrees, the score sent to the online list.
void online_submit(Game& g);

}  // namespace zv
