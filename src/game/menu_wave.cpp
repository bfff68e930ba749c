/*
 * Sets the title menu's ripple. After a page, each entry gets its own amplitude and a shared step
 * of 230; after a game, only entry 0 changes.
 */
#include "game/menu_wave.h"

namespace zv {

namespace {

constexpr int start_entry = 0;

}  // namespace

void set_menu_wave_after_page(MenuWave& wave)
{
    wave.menu_wave_amp = {25, 40, 50, 70, 40};
    wave.menu_wave_step = {230, 230, 230, 230, 230};
}

void set_menu_wave_after_game(MenuWave& wave)
{
    wave.menu_wave_amp[start_entry] = 150;
    wave.menu_wave_step[start_entry] = 30;
}

}  // namespace zv
