#pragma once
// The page loop shared by every blocking page: the credits and demo-end pages here, and the
// high-score table, online question and entry pages of the score pieces.
//
// A page is run with `run_page(g, settings, hooks)`. Page start: screen_done 0, text_amp 160,
// text_speed and text_step from the settings, any_key_lock 1, screen_timer = settings.timeout;
// text_phase is never reset, so each page's wave goes on from where the last page left it.
// Each frame, in this order:
//   keyboard_poll; fill black; hooks.before_draw (the entry pages' typing);
//   draw_starfield; the heading picture keyed at (130, 0); the decay of amp, speed and step;
//   hooks.draw_lines (each line drawn with g.page.text_phase, text_amp, text_step);
//   text_phase += settings.phase_per_frame, or += text_speed when that is 0;
//   with settings.any_key_ends, the release rule: a key ends the page only once a frame with no
//     key held was seen since the page began (sample 2 when settings.end_sample);
//   hooks.keys (a page that ends on its own keys sets g.page.screen_done there;
//     `page_keys_released(g)` gives it the release rule's lock);
//   F12 -> save_screenshot when settings.screenshots; present_frame;
//   with settings.timeout > 0, the countdown that ends the page silently after that many frames.
// The page ends after the frame in which g.page.screen_done became 1.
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

struct PageSettings {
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

void run_page(Game& g, const PageSettings& settings, const PageHooks& hooks);

// The release rule's lock: cleared in a frame with no key held. True while it is clear.
bool page_keys_released(Game& g);

void credits_screen(Game& g);
void demo_end_screen(Game& g);

}  // namespace zv
