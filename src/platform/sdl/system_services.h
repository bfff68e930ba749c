#pragma once
// The small services of the desktop: the shell, message boxes and the program's folder.
#include <string>

namespace zv::sdl {

// Opens a file or web address with the desktop's default program; a missing xdg-open, or
// one that fails, does nothing visible (a missing one is named on standard error).
void shell_open(const std::string& target);
// What the desktop's opener is given for `target`: a web address with its scheme in lower
// case; an absolute path as it is; any other file name inside `folder` (ending with '/').
std::string shell_argument(const std::string& target, const std::string& folder);

// A modal box (style 0x10: error icon), with the same title and text on standard error.
void message_box(const std::string& title, const std::string& text, int style);

// The directory of the running program, ending with '/'.
std::string program_dir();

}  // namespace zv::sdl
