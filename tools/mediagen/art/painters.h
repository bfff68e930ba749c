#pragma once
// One painter per picture; each returns the finished picture at its catalogue size.
#include "art/canvas.h"

namespace mediagen::art {

// Ships and their weapons.
Image paint_player1_ship();
Image paint_player2_ship();
Image paint_missile();
Image paint_standard_shot();
Image paint_bomb();

// Enemies.
Image paint_drifter();
Image paint_snake();
Image paint_crossfire();
Image paint_dart();
Image paint_weaver();
Image paint_cruiser();
Image paint_tank();
Image paint_carrier();
Image paint_climber();
Image paint_mine();

// Boss parts.
Image paint_boss_core();
Image paint_boss_head();
Image paint_boss_gun();

// Effects.
Image paint_small_explosion();
Image paint_big_explosion();
Image paint_enemy_shot();
// The enemy shot as it used to be, red and pink: its lit pixels are the shot's shape.
Image enemy_shot_light();
Image paint_orb();
Image paint_debris();

// Scenery.
Image paint_planets();
Image paint_far_layer();
Image paint_middle_hills();
Image paint_back_hills();
Image paint_ground();

// Status display.
Image paint_heat_bar();
Image paint_panel(int player);
Image paint_digit_font();
Image paint_lives();
Image paint_weapon_icons();

// Titles, texts and banners.
Image paint_text_font();
Image paint_title_logo();
Image paint_menu_bar();
Image paint_table_heading();
Image paint_game_over();
Image paint_screenshot_notice();
Image paint_launcher_logo();

}  // namespace mediagen::art
