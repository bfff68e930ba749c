/*
 * Turns each frame's device state into ship movement, weapon cycling and firing for both players.
 * update_players_input polls the keyboard once, polls the joystick only when g.joystick_ok is
 * nonzero, and runs player_block for player 2 before player 1, each only while that ship has lives
 * and no respawn countdown. player_block moves the ship, re-arms the fire latch on a frame without
 * fire, steps the weapon and then fires a volley when armed and below the heat limit. fire_weapon
 * appends the volley's shots to g.list_player_shots from the weapon's row of the tables.
 */
#include "game/players.h"

#include <algorithm>

#include "game/sound.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int ship_min_x = 11, ship_max_x = 350;
constexpr int ship_min_y = 20, ship_max_y = 360;
constexpr int ship_step = 2;
// From a cold weapon, nine volleys raise heat to 90; no volley fires while heat stays at 90 or
// above.
constexpr int heat_limit = 90;
constexpr int heat_per_volley = 10;

// What one player's device asks for in this frame.
struct Controls {
    bool left = false, right = false, up = false, down = false;
    bool fire = false, next_weapon = false;
};

Controls keyboard_controls(const Runtime& rt)
{
    return {rt.key_down(key::left) != 0, rt.key_down(key::right) != 0, rt.key_down(key::up) != 0,
            rt.key_down(key::down) != 0, rt.key_down(key::space) != 0, rt.key_down(key::left_control) != 0};
}

Controls joystick_controls(Runtime& rt)
{
    const int jx = rt.joystick_x_direction();
    const int jy = rt.joystick_y_direction();
    // A direction of -1 or 1 on an axis is read as that way held; button 1 fires and button 2
    // steps the weapon.
    return {jx == -1, jx == 1, jy == -1, jy == 1, rt.joystick_button_down(1) != 0, rt.joystick_button_down(2) != 0};
}

// Each step is clamped at once, so Left and Right together cancel except at the left edge.
void move_ship(PlayerState& p, const Controls& c)
{
    if (c.left)
        p.x = std::max(p.x - ship_step, ship_min_x);
    if (c.right)
        p.x = std::min(p.x + ship_step, ship_max_x);
    if (c.up)
        p.y = std::max(p.y - ship_step, ship_min_y);
    if (c.down)
        p.y = std::min(p.y + ship_step, ship_max_y);
}

struct ShotRow {
    int sprite, cells, cell_w, damage, dx, offset_x, offset_y;
};

// Shot rows and samples by weapon type: single, three-way, five-way, missile, bomb.
constexpr ShotRow weapon_rows[5] = {
    {4, 1, 8, 1, 4, 50, 10}, {4, 1, 8, 1, 4, 50, 10}, {4, 1, 8, 1, 4, 50, 10},
    {2, 2, 30, 4, 1, 10, 20}, {5, 9, 16, 6, 0, 10, 20},
};
constexpr int weapon_samples[5] = {sample::shot_weapon0, sample::shot_spread, sample::shot_spread,
                                   sample::shot_weapon3, sample::shot_weapon4};
// Vertical step of each shot in a volley: the three-way spread uses the first three entries (0, 1,
// -1) and the five-way spread uses all five.
constexpr int spread_dy[5] = {0, 1, -1, 2, -2};

int volley_size(int weapon)
{
    // Missile and bomb fire a single shot, like the plain shot.
    return weapon == 1 ? 3 : weapon == 2 ? 5 : 1;
}

void fire_weapon(Game& g, PlayerState& p, int owner)
{
    const ShotRow& row = weapon_rows[p.weapon];
    for (int i = 0; i < volley_size(p.weapon); ++i) {
        PlayerShot& s = g.list_player_shots.list_insert_after_current();
        s.x = p.x + row.offset_x;
        s.y = p.y + row.offset_y;
        s.dx = row.dx;
        // The bomb falls 5 pixels per frame; every other shot takes its spread step, so a single
        // shot has dy 0.
        s.dy = p.weapon == 4 ? 5 : spread_dy[i];
        s.owner = owner;
        s.sprite = row.sprite;
        s.cells = row.cells;
        s.cell_w = row.cell_w;
        s.damage = row.damage;
    }
    play_sample(g, weapon_samples[p.weapon]);
    p.heat += heat_per_volley;
    // Clearing the latch gives one volley per press: holding fire does nothing more until a frame
    // without fire re-arms it.
    p.fire_armed = 0;
}

void step_weapon(PlayerState& p, bool held)
{
    // Steps to the next slot and wraps to slot 0 at the first empty one: with slots {0, 3, -1,
    // ...} and weapon_slot 1, the step finds -1 and selects weapon 0.
    if (held && p.cycle_held == 0) {
        p.weapon_slot += 1;
        if (p.weapon_slots[p.weapon_slot] == -1)
            p.weapon_slot = 0;
        p.weapon = p.weapon_slots[p.weapon_slot];
        p.cycle_held = 1;
    }
    if (!held)
        p.cycle_held = 0;
}

void player_block(Game& g, PlayerState& p, const Controls& c, int owner)
{
    move_ship(p, c);
    if (!c.fire)
        p.fire_armed = 1;
    step_weapon(p, c.next_weapon);
    // The weapon step comes first, so a volley in the same frame already uses the newly selected
    // weapon.
    if (c.fire && p.fire_armed == 1 && p.heat < heat_limit)
        fire_weapon(g, p, owner);
}

bool takes_input(const PlayerState& p)
{
    return p.lives > 0 && p.respawn_timer == 0;
}

}  // namespace

void reset_weapons(PlayerState& p)
{
    p.weapon = 0;
    p.heat = 0;
    p.weapon_slots[0] = 0;
    p.weapon_slot_last = 0;
    p.weapon_slot = 0;
    for (int i = 1; i <= 10; ++i)
        p.weapon_slots[i] = -1;
}

void update_players_input(Game& g)
{
    Runtime& rt = g.rt;
    rt.keyboard_poll();
    if (g.joystick_ok != 0) {
        rt.joystick_poll();
        if (takes_input(g.p2))
            player_block(g, g.p2, joystick_controls(rt), 2);
    }
    if (takes_input(g.p1))
        player_block(g, g.p1, keyboard_controls(rt), 1);
}

}  // namespace zv
