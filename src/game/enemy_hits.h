#pragma once
#include "game/enemies.h"

namespace zv {

// Ships touching the enemy drawn at (x, y): each costs the ship a life and the enemy 1 energy.
void enemy_ramming(Game& g, Enemy& e, int x, int y);
// Every player shot touching the enemy drawn at (x, y) hits it and goes; each hit that leaves
// it without energy is a kill that scores for the shot's owner.
void enemy_shot_hits(Game& g, Enemy& e, int x, int y);

}  // namespace zv
