/*
 * Moves and draws player shots, runs the respawn and shield timers, draws the ships, and handles
 * one player's shots hitting the other ship. update_player_shots draws each shot and then moves
 * it, dropping it with a spark burst below y 460, or silently past the right edge or above the
 * top. player_hit takes a life, moves the ship to its start point and starts a 100-frame respawn
 * countdown; when that reaches zero the ship gets a 300-frame shield and its weapons are reset.
 * While respawn_timer is nonzero the ship is neither drawn nor hittable.
 */
#include "game/shots.h"

#include <algorithm>

#include "game/effects.h"
#include "game/sound.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int missile_sprite = 2;
constexpr int missile_top_speed = 8;
constexpr int ground_y = 460;
constexpr int ground_sparks = 31;
constexpr int ground_spark_rise = 15;
constexpr int respawn_frames = 100;
constexpr int shield_frames = 300;
constexpr int blink_period = 11;
constexpr int blink_hidden_from = 6;
constexpr int ship1_cells = 8;
constexpr int ship1_cell_frames = 10;


// Drawn before it moves, so a shot fired this frame shows at its starting point.
void step_shot(Runtime& rt, PlayerShot& s)
{
    // Every shot sprite is clipped 10 pixels high.
    rt.set_sprite_clip(s.sprite, s.cell * s.cell_w, 0, s.cell_w, 10);
    rt.draw_sprite_keyed(s.sprite, s.x, s.y);
    s.x += s.dx;
    s.y += s.dy;
    s.cell += 1;
    if (s.cell == s.cells)
        s.cell = 0;
    if (s.sprite == missile_sprite) {
        // It sinks while it speeds up and flies level at top speed.
        s.y += 2;
        // A missile starts at dx 1 and, with 2 cells, speeds up every second frame, reaching 8
        // after 14 frames and sinking 28 pixels on the way.
        if (s.dx == missile_top_speed)
            s.y -= 2;
        if (s.cell == 0)
            s.dx = std::min(s.dx + 1, missile_top_speed);
    }
}

void count_down_respawn(PlayerState& p)
{
    // Returning on zero makes the shield and weapon reset happen only on the step to 0.
    if (p.respawn_timer <= 0)
        return;
    p.respawn_timer -= 1;
    if (p.respawn_timer == 0) {
        p.shield_timer = shield_frames;
        reset_weapons(p);
    }
}

void step_shield(PlayerState& p)
{
    if (p.shield_timer > 0) {
        p.shield_timer -= 1;
        p.blink += 1;
        // blink cycles 0..10; values 6..10 hide the ship, so it is hidden 5 of every 11 frames
        // while shielded.
        if (p.blink == blink_period)
            p.blink = 0;
    } else {
        // Reset when the shield is gone, so the ship stays visible afterwards.
        p.blink = 0;
    }
}

bool ship_visible(const PlayerState& p)
{
    return p.lives > 0 && p.blink < blink_hidden_from && p.respawn_timer == 0;
}

// The animation counts drawn frames only; the cell chosen before the advance is the one drawn.
void draw_ship1(Runtime& rt, PlayerState& p)
{
    // Eight 74x24 cells, each shown for 10 drawn frames: one loop takes 80 drawn frames.
    rt.set_sprite_clip(1, p.ship_frame * 74, 0, 74, 24);
    p.ship_frame_tick += 1;
    if (p.ship_frame_tick == ship1_cell_frames) {
        p.ship_frame = (p.ship_frame + 1) % ship1_cells;
        p.ship_frame_tick = 0;
    }
    rt.draw_sprite_keyed(1, p.x, p.y);
}

bool can_be_hit(const PlayerState& p)
{
    return p.shield_timer == 0 && p.respawn_timer == 0 && p.lives > 0;
}

// Every shot is tested with the missile picture's current clip, whatever its own sprite.
bool shot_hits_ship(Game& g, int ship_sprite, const PlayerState& p, const PlayerShot& s)
{
    return g.rt.sprites_overlap(ship_sprite, p.x, p.y, missile_sprite, s.x, s.y) == 1;
}

}  // namespace

void update_player_shots(Game& g)
{
    auto& list = g.list_player_shots;
    list.list_rewind();
    while (list.list_advance()) {
        PlayerShot& s = list.current();
        step_shot(g.rt, s);
        if (s.y > ground_y) {
            add_spark_burst(g, s.x, s.y, ground_sparks, ground_spark_rise);
            list.list_remove_current();
        } else if (s.x > screen_width || s.y < 0) {
            list.list_remove_current();
        }
    }
}

void update_respawn_countdowns(Game& g)
{
    count_down_respawn(g.p1);
    count_down_respawn(g.p2);
}

void update_shields_and_ships(Game& g)
{
    step_shield(g.p1);
    step_shield(g.p2);
    if (ship_visible(g.p1))
        draw_ship1(g.rt, g.p1);
    if (ship_visible(g.p2))
        g.rt.draw_sprite_keyed(3, g.p2.x, g.p2.y);
}

void update_friendly_fire(Game& g)
{
    auto& list = g.list_player_shots;
    list.list_rewind();
    while (list.list_advance()) {
        // Player 1's shots can hit only player 2 and the other way round; the count guard stops a
        // test on an emptied list.
        if (list.list_count() > 0 && list.current().owner == 1 && can_be_hit(g.p2) &&
            shot_hits_ship(g, 3, g.p2, list.current())) {
            player_hit(g, 2);
            list.list_remove_current();
        }
        // After a removal this tests the record the removal left current.
        if (list.list_count() > 0 && list.current().owner == 2 && can_be_hit(g.p1) &&
            shot_hits_ship(g, 1, g.p1, list.current())) {
            player_hit(g, 1);
            list.list_remove_current();
        }
    }
}

void player_hit(Game& g, int player)
{
    PlayerState& p = player == 1 ? g.p1 : g.p2;
    p.lives -= 1;
    play_sample(g, sample::explosion);
    add_explosion(g, explosion_big, p.x, p.y);
    // Moved to the start point at once; it stays hidden there until the respawn countdown ends.
    p.x = ship_start_x;
    p.y = player == 1 ? ship1_start_y : ship2_start_y;
    p.respawn_timer = respawn_frames;
}

}  // namespace zv
