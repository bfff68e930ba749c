#pragma once
#include <array>

namespace zv {

inline constexpr int menu_entries = 5;

// The ripple of the title menu's five lines. The amplitudes and steps are menu0_wave_amp ..
// menu4_wave_amp and menu0_wave_step .. menu4_wave_step, indexed by entry. The pages that the
// title leads to set it as they end, so it lives apart from the title menu.
struct MenuWave {
    int menu_wave_phase = 0;
    std::array<int, menu_entries> menu_wave_amp{};
    std::array<int, menu_entries> menu_wave_step{};
};

// What the credits page and the high-score table page leave behind when they end.
void set_menu_wave_after_page(MenuWave& wave);
// After a finished game: "Start the Game" comes back swinging wide.
void set_menu_wave_after_game(MenuWave& wave);

}  // namespace zv
