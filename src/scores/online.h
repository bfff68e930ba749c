#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct OnlineState {};

}  // namespace zv
