#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// Where a ship starts a game and comes back after a hit.
inline constexpr int ship_start_x = 100;
inline constexpr int ship1_start_y = 160;
inline constexpr int ship2_start_y = 250;

// One ship: g.p1 flies with the keyboard, g.p2 with the joystick.
struct PlayerState {
    PlayerState() { weapon_slots.array_alloc(11); }

    int x = 0, y = 0;  // top-left of the ship; moved within 11..350, 20..360
    int lives = 0;     // 0 = out of the game
    int score = 0;
    int heat = 0;      // 0..99; firing needs below 90
    int weapon = 0;    // 0 single, 1 three-way, 2 five-way, 3 missile, 4 bomb
    IntArray weapon_slots;     // 0..11: types in order of collection, -1 empty
    int weapon_slot = 0;       // slot from which the next weapon step proceeds
    int weapon_slot_last = 0;  // last filled slot
    int respawn_timer = 0;     // 100 after a hit, counted down
    int shield_timer = 0;      // 300 when the ship comes back
    int blink = 0;             // 0..10
    int fire_armed = 0;        // fire latch; carried from game to game
    int cycle_held = 0;        // weapon-step latch; carried from game to game
    int weapon_known = 0;      // work flag of the power-up pick-up
    int ship_frame = 0;        // player 1's animation cell 0..7; carried from game to game
    int ship_frame_tick = 0;   // drawn frames 0..9 of the current cell
};

// The frame's only keyboard read, then player 2 (joystick) and player 1 (keyboard): movement,
// weapon step and firing.
void update_players_input(Game& g);

// Back to the single shot with only it collected, and a cold weapon.
void reset_weapons(PlayerState& p);

}  // namespace zv
