#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// A record of `list_player_shots` (both players' shots).
struct PlayerShot {
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    int owner = 0;   // 1 or 2
    int sprite = 0;  // 4 shot, 2 missile, 5 bomb
    int cell = 0;
    int cells = 0;
    int cell_w = 0;
    int damage = 0;
};

// Frame steps, in the frame loop's order.
void update_player_shots(Game& g);
void update_respawn_countdowns(Game& g);
void update_shields_and_ships(Game& g);
void update_friendly_fire(Game& g);

// Callers test their collision and the player's shield, respawn and lives first, and remove
// what caused the hit themselves.
void player_hit(Game& g, int player);

}  // namespace zv
