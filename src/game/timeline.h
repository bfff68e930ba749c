#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct TimelineState {};

}  // namespace zv
