#pragma once
// The page loop shared by every blocking page: the credits and demo-end pages here, and the
// high-score table, online question and entry pages of the score pieces.
//
// A page is run with `run_page(g, spec, hooks)`. Each frame, in this order:
//   keyboard_poll; fill black; hooks.before_draw (the entry pages' typing);
//   draw_starfield; the heading picture keyed at (130, 0); the decay of amp/speed/step;
//   hooks.draw_lines (draw every line with g.page.text_phase/text_amp/text_step);
//   text_phase += spec.phase_per_frame, or += text_speed when that is 0;
//   the keys: with spec.any_key_ends the release rule (a key ends the page only once no key
//     at all was seen held since the page began; sample 2 when spec.end_sample), then
//     hooks.keys if given; without it hooks.keys alone decides (set g.page.screen_done;
//     `page_keys_released(g)` applies the release rule's lock for pages that need it);
//   F12 -> save_screenshot when spec.screenshots; present_frame;
//   the timeout when spec.timeout > 0 (ends the page silently after that many frames).
// The page ends after the frame in which g.page.screen_done became 1. `text_phase` is never
// reset, so each page's wave goes on from where the previous page left it.
#include <functional>

#include "platform/runtime.h"

namespace zv {

struct Game;

struct PageState {
    int text_phase = 0;
    int text_amp = 0;
    int text_speed = 0;
    int text_step = 0;
    int any_key_lock = 0;
    int screen_done = 0;
    int screen_timer = 0;
};

struct PageSpec {
    int heading_sprite = 117;
    int start_speed = 24;
    int start_step = 110;
    int timeout = 0;          // frames; 0: the page has no timeout
    int phase_per_frame = 0;  // 0: the wave advances by text_speed
    bool any_key_ends = true;
    bool end_sample = true;   // sample 2 when a key ends the page
    bool screenshots = true;  // F12 saves this frame
};

struct PageHooks {
    std::function<void(Game&)> before_draw;
    std::function<void(Game&)> draw_lines;
    std::function<void(Game&)> keys;
};

void run_page(Game& g, const PageSpec& spec, const PageHooks& hooks);

// The release rule's lock: cleared in a frame with no key held. True while it is clear.
bool page_keys_released(Game& g);

void credits_screen(Game& g);
void demo_end_screen(Game& g);

}  // namespace zv
