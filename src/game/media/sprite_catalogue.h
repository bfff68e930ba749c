#pragma once
#include "game/media/embedded.h"

#include <array>
#include <string_view>

namespace zv::media {

enum class PictureForm { bmp, jpeg };

// One carried picture: the sprite number it becomes (0 for the launcher's logo, which is
// never a sprite), its embedded file and the size the loaders make of it.
struct PictureEntry {
    int sprite;
    std::string_view file_name;
    PictureForm form;
    int width;
    int height;
};

inline constexpr int picture_count = 41;

inline constexpr std::array<PictureEntry, picture_count> picture_catalogue{{
    {1, "sprite_001.bmp", PictureForm::bmp, 592, 24},
    {2, "sprite_002.bmp", PictureForm::bmp, 60, 10},
    {3, "sprite_003.bmp", PictureForm::bmp, 70, 19},
    {4, "sprite_004.bmp", PictureForm::bmp, 32, 8},
    {5, "sprite_005.bmp", PictureForm::bmp, 160, 16},
    {8, "sprite_008.bmp", PictureForm::bmp, 160, 32},
    {9, "sprite_009.bmp", PictureForm::bmp, 100, 10},
    {10, "sprite_010.bmp", PictureForm::bmp, 230, 64},
    {11, "sprite_011.jpg", PictureForm::jpeg, 640, 64},
    {12, "sprite_012.bmp", PictureForm::bmp, 160, 33},
    {13, "sprite_013.bmp", PictureForm::bmp, 760, 57},
    {14, "sprite_014.bmp", PictureForm::bmp, 256, 15},
    {15, "sprite_015.bmp", PictureForm::bmp, 300, 450},
    {16, "sprite_016.bmp", PictureForm::bmp, 717, 55},
    {17, "sprite_017.bmp", PictureForm::bmp, 120, 40},
    {18, "sprite_018.bmp", PictureForm::bmp, 578, 46},
    {19, "sprite_019.bmp", PictureForm::bmp, 600, 131},
    {20, "sprite_020.bmp", PictureForm::bmp, 200, 32},
    {21, "sprite_021.bmp", PictureForm::bmp, 70, 30},
    {22, "sprite_022.bmp", PictureForm::bmp, 128, 25},
    {23, "sprite_023.bmp", PictureForm::bmp, 176, 16},
    {95, "sprite_095.bmp", PictureForm::bmp, 228, 57},
    {98, "sprite_098.bmp", PictureForm::bmp, 393, 262},
    {99, "sprite_099.jpg", PictureForm::jpeg, 1920, 480},
    {100, "sprite_100.bmp", PictureForm::bmp, 1920, 100},
    {101, "sprite_101.bmp", PictureForm::bmp, 1920, 100},
    {102, "sprite_102.bmp", PictureForm::bmp, 1920, 30},
    {111, "sprite_111.bmp", PictureForm::bmp, 150, 50},
    {112, "sprite_112.bmp", PictureForm::bmp, 150, 50},
    {113, "sprite_113.bmp", PictureForm::bmp, 160, 16},
    {114, "sprite_114.bmp", PictureForm::bmp, 48, 16},
    {115, "sprite_115.bmp", PictureForm::bmp, 80, 8},
    {116, "sprite_116.bmp", PictureForm::bmp, 320, 48},
    {117, "sprite_117.bmp", PictureForm::bmp, 400, 218},
    {118, "sprite_118.bmp", PictureForm::bmp, 371, 16},
    {119, "sprite_119.jpg", PictureForm::jpeg, 400, 180},
    {120, "sprite_120.bmp", PictureForm::bmp, 419, 94},
    {121, "sprite_121.bmp", PictureForm::bmp, 490, 50},
    {122, "sprite_122.bmp", PictureForm::bmp, 320, 48},
    {123, "sprite_123.bmp", PictureForm::bmp, 320, 32},
    {0, "launcher_logo.bmp", PictureForm::bmp, 73, 40},
}};

// The catalogue entry of a sprite number, or nullptr for a number that holds no picture
// (0 included: the launcher's logo is not a sprite).
const PictureEntry* picture_entry(int sprite);

// The embedded file of a sprite number, or nullptr.
const EmbeddedFile* sprite_file(int sprite);

// The small two-line title logo of the launcher window.
const EmbeddedFile& launcher_logo_file();

}  // namespace zv::media
