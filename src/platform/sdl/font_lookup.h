#pragma once
// Font files found through fontconfig, so the text follows the system's own choice.
#include <string>
#include <vector>

namespace zv::sdl {

// The file of the first of `families` that the system really has (not a stand-in), else the
// file of the system's default sans-serif; empty when fontconfig knows no font at all.
std::string find_font_file(const std::vector<std::string>& families);

}  // namespace zv::sdl
