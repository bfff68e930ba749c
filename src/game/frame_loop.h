#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct FrameState {
    int game_frame = 0;         // 0 at set-up, +1 at the top of every pass
    int heat_cool_tick = 0;     // 0..4 between frames; runs on from the previous game
    int end_countdown = 0;      // grows once the boss is beaten or no ship has a life left
    int window_event_code = 0;  // last window event seen by the loop (windowed mode only)
};

enum class GameOutcome { finished, escaped };

void game_setup(Game& g);
GameOutcome game_loop(Game& g);

}  // namespace zv
