#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct PowerUp {};
struct PowerUpState {};

}  // namespace zv
