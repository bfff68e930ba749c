#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct Enemy {};
struct EnemyState {};

}  // namespace zv
