#pragma once
#include <array>
#include <string>

#include "platform/runtime.h"

namespace zv {

struct Game;

// The score list's web page: opened by the title's quit entry and the launcher.
std::string score_list_web_page();

inline constexpr int menu_entries = 5;

// The ripple of the five menu lines. The amplitudes and steps are menu0_wave_amp ..
// menu4_wave_amp and menu0_wave_step .. menu4_wave_step, indexed by entry.
struct MenuWave {
    int menu_wave_phase = 0;
    std::array<int, menu_entries> menu_wave_amp{};
    std::array<int, menu_entries> menu_wave_step{};
};

// What the credits page and the high-score table page leave behind when they end.
void set_menu_wave_after_page(MenuWave& wave);
// After a finished game: "Start the Game" comes back swinging wide.
void set_menu_wave_after_game(MenuWave& wave);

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
