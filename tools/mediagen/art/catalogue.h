#pragma once
// Every picture the game carries: its file, its form and how its cells are laid out.
#include <vector>

#include "art/canvas.h"

namespace mediagen::art {

enum class Form { bmp, bmp_with_palette, jpeg };

struct PicturePlan {
    int sprite;             // -1: the launcher's logo, never a sprite
    const char* file;
    Form form;
    int w, h;
    int cell_w, cell_h;     // the cell grid to outline on the contact sheet
    bool keyed;
    Image (*paint)();
};

const std::vector<PicturePlan>& pictures();

}  // namespace mediagen::art
