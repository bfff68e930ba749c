#pragma once
#include "platform/runtime.h"

namespace zv {

class SdlBackend;  // the real machine: SDL2 display, input and audio, sockets, the shell

}  // namespace zv
