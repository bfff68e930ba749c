/*
 * Holds the one table that lists every picture the tool makes. Each plan gives a sprite number (or
 * -1), the output file name, its form, the full size, the cell grid, the keyed flag and the
 * painter that returns the finished Image. The table is a function-local static, so it is built on
 * the first call, and every later call returns the same vector.
 */
#include "art/catalogue.h"

#include "art/painters.h"

namespace mediagen::art {
namespace {

// These wrap paint_panel with a fixed argument, so it fits the argument-free Image (*)() pointer
// that PicturePlan stores.
Image panel1() { return paint_panel(1); }
Image panel2() { return paint_panel(2); }

}  // namespace

// The returned reference stays valid for the rest of the program, because the table is never
// rebuilt.
const std::vector<PicturePlan>& pictures()
{
    // The width divided by cell_w gives the number of columns on the contact sheet. For example,
    // sprite 1 is 592 wide with 74-wide cells, which is 8 cells. Sprite 116 is 320 by 48 with 16
    // by 16 cells, which is 20 columns in 3 rows.
    static const std::vector<PicturePlan> table = {
        {1, "sprite_001.bmp", Form::bmp, 592, 24, 74, 24, true, paint_player1_ship},
        {2, "sprite_002.bmp", Form::bmp, 60, 10, 30, 10, true, paint_missile},
        {3, "sprite_003.bmp", Form::bmp, 70, 19, 70, 19, true, paint_player2_ship},
        {4, "sprite_004.bmp", Form::bmp, 32, 8, 8, 8, true, paint_standard_shot},
        {5, "sprite_005.bmp", Form::bmp, 160, 16, 16, 16, true, paint_bomb},
        {8, "sprite_008.bmp", Form::bmp, 160, 32, 32, 32, true, paint_small_explosion},
        {9, "sprite_009.bmp", Form::bmp, 100, 10, 100, 10, false, paint_heat_bar},
        {10, "sprite_010.bmp", Form::bmp, 230, 64, 57, 64, true, paint_drifter},
        {11, "sprite_011.jpg", Form::jpeg, 640, 64, 64, 64, true, paint_big_explosion},
        {12, "sprite_012.bmp", Form::bmp, 160, 33, 80, 33, true, paint_snake},
        {13, "sprite_013.bmp", Form::bmp, 760, 57, 76, 54, true, paint_crossfire},
        {14, "sprite_014.bmp", Form::bmp, 256, 15, 64, 15, true, paint_dart},
        {15, "sprite_015.bmp", Form::bmp, 300, 450, 150, 450, true, paint_boss_core},
        {16, "sprite_016.bmp", Form::bmp, 717, 55, 55, 55, true, paint_boss_head},
        {17, "sprite_017.bmp", Form::bmp, 120, 40, 40, 40, true, paint_boss_gun},
        {18, "sprite_018.bmp", Form::bmp, 578, 46, 64, 46, true, paint_weaver},
        {19, "sprite_019.bmp", Form::bmp, 600, 131, 300, 131, true, paint_cruiser},
        {20, "sprite_020.bmp", Form::bmp, 200, 32, 40, 32, true, paint_tank},
        {21, "sprite_021.bmp", Form::bmp, 70, 30, 70, 30, true, paint_carrier},
        {22, "sprite_022.bmp", Form::bmp, 128, 25, 64, 25, true, paint_climber},
        {23, "sprite_023.bmp", Form::bmp, 176, 16, 16, 16, true, paint_mine},
        {95, "sprite_095.bmp", Form::bmp, 228, 57, 228, 20, true, paint_screenshot_notice},
        {98, "sprite_098.bmp", Form::bmp, 393, 262, 393, 262, true, paint_planets},
        {99, "sprite_099.jpg", Form::jpeg, 1920, 480, 640, 480, false, paint_far_layer},
        {100, "sprite_100.bmp", Form::bmp, 1920, 100, 640, 100, true, paint_middle_hills},
        {101, "sprite_101.bmp", Form::bmp, 1920, 100, 640, 100, true, paint_back_hills},
        {102, "sprite_102.bmp", Form::bmp, 1920, 30, 640, 30, true, paint_ground},
        {111, "sprite_111.bmp", Form::bmp, 150, 50, 150, 50, false, panel1},
        {112, "sprite_112.bmp", Form::bmp, 150, 50, 150, 50, false, panel2},
        {113, "sprite_113.bmp", Form::bmp, 160, 16, 16, 16, false, paint_digit_font},
        {114, "sprite_114.bmp", Form::bmp, 48, 16, 16, 16, false, paint_lives},
        {115, "sprite_115.bmp", Form::bmp, 80, 8, 8, 8, true, paint_enemy_shot},
        {116, "sprite_116.bmp", Form::bmp, 320, 48, 16, 16, true, paint_text_font},
        {117, "sprite_117.bmp", Form::bmp, 400, 218, 400, 218, true, paint_title_logo},
        {118, "sprite_118.bmp", Form::bmp_with_palette, 371, 16, 371, 16, false, paint_menu_bar},
        {119, "sprite_119.jpg", Form::jpeg, 400, 180, 400, 180, true, paint_table_heading},
        {120, "sprite_120.bmp", Form::bmp, 419, 94, 419, 94, true, paint_game_over},
        {121, "sprite_121.bmp", Form::bmp, 490, 50, 49, 50, true, paint_orb},
        {122, "sprite_122.bmp", Form::bmp, 320, 48, 16, 16, true, paint_debris},
        {123, "sprite_123.bmp", Form::bmp, 320, 32, 32, 32, false, paint_weapon_icons},
        {-1, "launcher_logo.bmp", Form::bmp, 73, 40, 73, 40, false, paint_launcher_logo},
    };
    return table;
}

}  // namespace mediagen::art
