#pragma once
#include <string>

#include "game/menu_wave.h"
#include "platform/runtime.h"

namespace zv {

struct Game;

struct TitleState {
    MenuWave wave;
    int menu_selection = 0;
    int menu_bar_y = 0;
    int menu_highlight_pending = 0;
    int down_key_latch = 0;
    int up_key_latch = 0;
    int return_key_latch = 0;
    int title_idle_frames = 0;
    int player_count = 0;   // read by the game set-up
    int friendly_fire = 0;  // read by the game loop
    std::string menu_players_text;
    std::string menu_fire_text;
};

void set_menu_state_once(Game& g);
void title_setup(Game& g);
// Runs title passes until "Start the Game" was chosen; the quit entry and a window close
// request end the program from inside.
void title_loop(Game& g);

}  // namespace zv
