#include "game/frame_loop.h"

#include <algorithm>

#include "game/capture.h"
#include "game/effects.h"
#include "game/enemy_shots.h"
#include "game/hud.h"
#include "game/players.h"
#include "game/powerups.h"
#include "game/scenery.h"
#include "game/shots.h"
#include "game/sound.h"
#include "game/sprite_sets.h"
#include "game/timeline.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int end_countdown_frames = 500;
constexpr int game_over_sprite = 120;

void scatter_stars(Game& g)
{
    for (int j = 0; j <= g.star_max; ++j) {
        g.star_x[j] = g.rt.random_upto(640);
        g.star_y[j] = g.rt.random_upto(320);
        g.star_speed[j] = g.rt.random_upto(2) + 1;
    }
}

void add_first_planet(Game& g)
{
    // Placed off the screen: it first shows once re-placed at the right edge.
    Planet& p = g.list_planets.list_insert_after_current();
    p.x = -200;
    p.y = g.rt.random_upto(300);
    p.clip_w = 10;
    p.clip_h = 10;
    p.move_delay = 4;
}

// Counts once per ending condition, so a game with both at once ends twice as fast and never
// shows a count of exactly 1, which is what starts the end music.
void count_down_end(Game& g)
{
    FrameState& f = g.frame;
    if (g.first_boss_defeated == 1)
        f.end_countdown += 1;
    if (g.p1.lives <= 0 && g.p2.lives <= 0) {
        f.end_countdown += 1;
        g.rt.draw_sprite_keyed(game_over_sprite, 120, 140);
    }
    if (f.end_countdown == 1)
        set_music_order(g, music_order::end_of_game);
}

void test_window_close(Game& g)
{
    if (g.launch.windowed_mode != 1)
        return;
    g.frame.window_event_code = g.rt.poll_window_event();
    if (g.frame.window_event_code == window_close_message)
        g.rt.end_program();
}

void draw_scenery(Game& g)
{
    update_scroll(g);
    draw_far_background(g);
    update_planets(g);
    draw_landscape(g);
    draw_pixel_pass(g);
}

}  // namespace

void game_setup(Game& g)
{
    g.p1.lives = 3;
    g.p2.lives = g.title.player_count == 1 ? 0 : 3;
    g.boss.boss_attack_frames = 0;
    g.boss.boss_phase = 0;
    g.boss.boss_gone = 0;
    g.boss.boss_explosion_count = 0;
    load_game_sprites(g);  // frees the title's pictures first
    g.frame.game_frame = 0;
    g.p1.score = 0;
    g.p2.score = 0;
    g.frame.end_countdown = 0;
    for (PlayerState* p : {&g.p1, &g.p2}) {
        p->blink = 0;
        p->respawn_timer = 0;
        p->shield_timer = 0;
    }
    g.first_boss_defeated = 0;
    scatter_stars(g);
    for (int j = 0; j <= g.exhaust_max; ++j)
        g.exhaust_life[j] = g.rt.random_upto(10) + 1;
    reset_weapons(g.p1);
    reset_weapons(g.p2);
    g.p1.x = ship_start_x;
    g.p2.x = ship_start_x;
    g.p1.y = ship1_start_y;
    g.p2.y = ship2_start_y;
    set_music_order(g, music_order::game);
    g.list_enemies.list_remove_all();
    add_first_planet(g);
}

// The tick is not reset by the set-up: it runs on from the previous game.
void weapon_cooling_tick(Game& g)
{
    FrameState& f = g.frame;
    f.heat_cool_tick += 1;
    if (f.heat_cool_tick == 5) {
        g.p1.heat = std::max(g.p1.heat - 1, 0);
        g.p2.heat = std::max(g.p2.heat - 1, 0);
        f.heat_cool_tick = 0;
    }
}

// The order of the steps decides what is drawn over what and what moves before it is tested.
bool play_frame(Game& g)
{
    Runtime& rt = g.rt;
    g.frame.game_frame += 1;
    weapon_cooling_tick(g);
    draw_scenery(g);
    draw_hud(g);
    update_players_input(g);
    update_player_shots(g);
    update_respawn_countdowns(g);
    // Leaves mid-frame: the half-drawn frame is never shown and no score is recorded.
    if (rt.key_down(key::escape))
        return false;
    update_shields_and_ships(g);
    if (g.title.friendly_fire == 1)
        update_friendly_fire(g);
    update_powerups(g);
    update_enemy_shots(g);
    level_timeline(g);
    update_explosions(g);
    update_debris(g);
    count_down_end(g);
    test_window_close(g);
    if (rt.key_down(key::f12))
        save_screenshot(g);
    if (rt.key_down(key::pause))
        pause_screen(g);
    draw_fps(g);
    rt.present_frame();
    return true;
}

GameOutcome game_loop(Game& g)
{
    for (;;) {
        if (!play_frame(g))
            return GameOutcome::escaped;
        if (g.frame.end_countdown >= end_countdown_frames)
            return GameOutcome::finished;
    }
}

}  // namespace zv
