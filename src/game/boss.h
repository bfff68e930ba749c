#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

// The boss is four Enemy records (core, head, two guns); this is what moves them and ends the
// fight. `first_boss_defeated` lives in Game, since the frame loop and the after-game flow read it.
struct BossState {
    int boss_phase = 0;            // 0 moving left, 1 moving right, 2 attacking
    int boss_attack_frames = 0;    // part visits in the attack phase; 5000 ends it
    int boss_body_state = 0;       // 2 once a walk has met the core
    int boss_gone = 0;
    int boss_ref_x = 0;            // origin of the darts and of the blasts
    int boss_ref_y = 0;
    int boss_explosion_count = 0;  // blast frames so far
};

void spawn_boss(Game& g);
void update_boss(Game& g);

}  // namespace zv
