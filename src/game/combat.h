#pragma once
// What the enemies, their shots, the power-ups and the boss share about the ships they touch
// and how they may be hit.
#include "program/game.h"

namespace zv::combat {

// Player 1's ship is drawn cell by cell from sprite 1; player 2's is sprite 3, whole.
inline int ship_sprite(int player) { return player == 1 ? 1 : 3; }
inline PlayerState& ship(Game& g, int player) { return player == 1 ? g.p1 : g.p2; }

// Shielded, respawning and out-of-lives ships pass through everything unharmed.
inline bool ship_can_be_hit(const PlayerState& p)
{
    return p.shield_timer == 0 && p.respawn_timer == 0 && p.lives > 0;
}

}  // namespace zv::combat
