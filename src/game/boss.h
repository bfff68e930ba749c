#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct BossState {};

}  // namespace zv
