#include "program/main_program.h"

#include "game/frame_loop.h"
#include "game/pages.h"
#include "game/sound.h"
#include "game/sprite_sets.h"
#include "launcher/launcher.h"
#include "program/game.h"
#include "program/title_menu.h"
#include "scores/highscores.h"

namespace zv {

namespace {

constexpr int error_icon_ok_button = 0x10;
constexpr int windowed_flags = 0xC80002;  // caption, system menu, centred
constexpr int weapon_slots_upper = 11;

// A failed start must not look like a normal end: after the message (the display service has
// already written its cause on standard error) the program ends with exit code 1.
[[noreturn]] void fail_without_display(Game& g)
{
    g.rt.message_box("DirectX Error",
                     "Cannot Initialize DirectX - Direct Draw\rYou need at least DX7 to run this game",
                     error_icon_ok_button);
    throw ProgramEnd{1};
}

void open_display(Game& g)
{
    if (g.launch.windowed_mode == 0) {
        g.rt.open_fullscreen_display(640, 480, 16, "Zentrova");
        return;
    }
    g.game_window_id = g.rt.open_numbered_window(0, 0, 0, 640, 480, windowed_flags, "Zentrova");
    g.rt.open_windowed_display(g.game_window_id, 0, 0, 640, 480, 0, 0, 0);
    g.rt.set_frame_cap(60);
    g.rt.fill_back_buffer(0, 0, 0);
    g.rt.present_frame();
}

void create_lists(Game& g)
{
    g.list_player_shots.list_remove_all();
    g.list_enemies.list_remove_all();
    g.list_explosions.list_remove_all();
    g.list_enemy_shots.list_remove_all();
    g.list_powerups.list_remove_all();
    g.list_sparks.list_remove_all();
    g.list_planets.list_remove_all();
    g.list_debris.list_remove_all();
}

void create_arrays(Game& g)
{
    create_star_and_exhaust_arrays(g);
    create_highscore_arrays(g.highscores);
    g.p1.weapon_slots.array_alloc(weapon_slots_upper);
    g.p2.weapon_slots.array_alloc(weapon_slots_upper);
}

// The Windows-only steps (private heap, module handle, loading the sound library's DLL,
// the text work area) have nothing to do here; the program's folder is the runtime's.
void start_up(Game& g)
{
    g.rt.random_init_from_clock();
    launcher_window(g);
    if (!g.rt.init_display())
        fail_without_display(g);
    g.joystick_ok = g.rt.joystick_init();
    start_sound(g);
    g.rt.keyboard_init();
    g.rt.net_init();
    if (g.rt.os_version_code() > 40)
        g.rt.request_refresh_rate(60);
    open_display(g);
    g.star_max = 200;
    g.exhaust_max = 50;
    create_lists(g);
    create_arrays(g);
    load_highscores(g);
    g.wave_angle_factor = 3;
    g.title.friendly_fire = 0;
    g.start_game_requested = 0;
    load_sounds(g);
    set_menu_state_once(g);
}

}  // namespace

void create_star_and_exhaust_arrays(Game& g)
{
    g.star_x.array_alloc(501);
    g.star_y.array_alloc(g.star_max);
    g.star_speed.array_alloc(g.star_max);
    for (IntArray* exhaust : {&g.p1_exhaust_x, &g.p1_exhaust_y, &g.exhaust_life, &g.p2_exhaust_x,
                              &g.p2_exhaust_y, &g.exhaust_c1, &g.exhaust_c2, &g.exhaust_c3})
        exhaust->array_alloc(g.exhaust_max);
}

void after_game_flow(Game& g)
{
    reload_page_sprites(g);
    if (g.first_boss_defeated == 1)
        demo_end_screen(g);
    set_music_order(g, music_order::game);
    record_highscores(g);
    set_menu_wave_after_game(g.title.wave);
}

// Escape in a game goes straight back to the title: no pages, no scores, no file written.
void main_program(Game& g)
{
    start_up(g);
    for (;;) {
        title_setup(g);
        title_loop(g);
        game_setup(g);
        if (game_loop(g) == GameOutcome::finished)
            after_game_flow(g);
    }
}

}  // namespace zv
