#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct Planet {};
struct SceneryState {};

}  // namespace zv
