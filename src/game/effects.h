#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct Explosion {};
struct Spark {};
struct Debris {};

}  // namespace zv
