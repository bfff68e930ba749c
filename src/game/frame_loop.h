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
// One pass per frame until the end countdown runs out or Escape is pressed.
GameOutcome game_loop(Game& g);
// One pass of the game loop without its end test; false when Escape left it mid-frame.
bool play_frame(Game& g);
// Both heats drop by 1 in every fifth frame.
void weapon_cooling_tick(Game& g);

}  // namespace zv
