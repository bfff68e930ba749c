#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct PlayerState {};

}  // namespace zv
