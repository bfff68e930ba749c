#pragma once
// The game's texts are single bytes (Latin-1); SDL's titles and message boxes take UTF-8.
#include <string>

namespace zv::sdl {

std::string latin1_to_utf8(const std::string& text);

}  // namespace zv::sdl
