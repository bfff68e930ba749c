#pragma once
// The small services of the desktop: the shell, message boxes and the program's folder.
#include <string>

namespace zv::sdl {

// Opens a file or web address with the desktop's default program; a missing xdg-open, or
// one that fails, does nothing visible.
void shell_open(const std::string& target);

// A modal box (style 0x10: error icon), with the same title and text on standard error.
void message_box(const std::string& title, const std::string& text, int style);

// The directory of the running program, ending with '/'.
std::string program_dir();

}  // namespace zv::sdl
