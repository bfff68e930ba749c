#pragma once
#include <string>

#include "platform/runtime.h"

namespace zv {

struct Game;

struct CaptureState {
    int shot_counter = 0;  // number tried for the next screenshot; counts from 0 every run
    std::string screenshot_name;
    int pause_released = 0;
    int pause_done = 0;
    int pause_grey = 0;  // 0 or 255, carried from one pause to the next
    // -1 until draw_fps has read the clock once, so the first partial second shows no count.
    int fps_last_second = -1;
    int fps_frame_count = 0;
    std::string fps_text;
};

// Writes the back buffer to "Screenshot <n>.bmp" in the program's folder and adds the
// "Screenshot Saved" notice to list_enemies. A number whose file already exists is passed
// over, so no earlier picture is ever overwritten.
void save_screenshot(Game& g);
// Blocks until Pause is pressed anew, blinking "Game Paused" over the frozen picture.
void pause_screen(Game& g);
// " > " and the count of the previous wall-clock second, white at (310, 1).
void draw_fps(Game& g);

}  // namespace zv
