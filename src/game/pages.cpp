/*
 * Runs full-screen text pages frame by frame until a key, a timeout or a hook ends them. run_page
 * resets the page state, then repeats page_frame while screen_done is 0. Each frame clears the
 * screen, calls the optional hooks around the starfield and heading, and decays the text wave.
 * any_key_lock stops a key still held from the previous screen from ending the new page: a key
 * counts only after a frame with none down.
 */
#include "game/pages.h"

#include <string>
#include <vector>

#include "game/capture.h"
#include "game/menu_wave.h"
#include "game/sound.h"
#include "game/text.h"
#include "game/web_site.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int start_amp = 160;
constexpr int amp_floor = 16;
constexpr int speed_floor = 1;
constexpr int step_floor = 11;

struct PageLine {
    int x;
    int y;
    std::string text;
};

void page_start(Game& g, const PageSettings& settings)
{
    PageState& p = g.page;
    p.screen_done = 0;
    p.text_amp = start_amp;
    p.text_speed = settings.start_speed;
    p.text_step = settings.start_step;
    p.any_key_lock = 1;
    p.screen_timer = settings.timeout;
}

void page_decay(PageState& p)
{
    // Falling by 1 per frame from 160, the amplitude settles at 16 after 144 frames; speed and
    // step settle at 1 and 11.
    if (p.text_amp > amp_floor)
        --p.text_amp;
    if (p.text_speed > speed_floor)
        --p.text_speed;
    if (p.text_step > step_floor)
        --p.text_step;
}

void end_on_any_key(Game& g, const PageSettings& settings)
{
    // The lock clears on the first frame where key_down(-1) reports nothing; only after that can a
    // press end the page.
    if (page_keys_released(g) && g.rt.key_down(-1)) {
        g.page.screen_done = 1;
        if (settings.end_sample)
            play_sample(g, sample::menu_select);
    }
}

void page_frame(Game& g, const PageSettings& settings, const PageHooks& hooks)
{
    PageState& p = g.page;
    g.rt.keyboard_poll();
    g.rt.fill_back_buffer(0, 0, 0);
    if (hooks.before_draw)
        hooks.before_draw(g);
    draw_starfield(g);
    g.rt.draw_sprite_keyed(settings.heading_sprite, 130, 0);
    page_decay(p);
    if (hooks.draw_lines)
        hooks.draw_lines(g);
    // A nonzero phase_per_frame fixes the phase rate. Otherwise the decaying text_speed drives it,
    // so the ripple slows as the page settles.
    p.text_phase += settings.phase_per_frame != 0 ? settings.phase_per_frame : p.text_speed;
    if (settings.any_key_ends)
        end_on_any_key(g, settings);
    if (hooks.keys)
        hooks.keys(g);
    if (settings.screenshots && g.rt.key_down(key::f12))
        save_screenshot(g);
    g.rt.present_frame();
    // A timeout of 0 or less never ends the page by time, and the timer is then not counted down.
    // With 2000, the page ends on its 2000th frame.
    if (settings.timeout > 0 && --p.screen_timer == 0)
        p.screen_done = 1;
}

void draw_page_lines(Game& g, const std::vector<PageLine>& lines)
{
    const PageState& p = g.page;
    for (const PageLine& line : lines)
        draw_wavy_text(g, line.x, line.y, line.text, p.text_phase, p.text_amp, p.text_step);
}

void run_text_page(Game& g, const PageSettings& settings, const std::vector<PageLine>& lines)
{
    // The lambda holds lines by reference, which stays valid because run_page finishes before
    // run_text_page returns.
    run_page(g, settings, PageHooks{{}, [&lines](Game& game) { draw_page_lines(game, lines); }, {}});
}

}  // namespace

bool page_keys_released(Game& g)
{
    if (g.rt.key_down(-1) == 0)
        g.page.any_key_lock = 0;
    return g.page.any_key_lock == 0;
}

void run_page(Game& g, const PageSettings& settings, const PageHooks& hooks)
{
    page_start(g, settings);
    do {
        page_frame(g, settings, hooks);
    } while (g.page.screen_done == 0);
}

void credits_screen(Game& g)
{
    const std::vector<PageLine> lines = {
        {30, 250, "   visit us at " + std::string(web_host)},
        {30, 300, "         Coding by Tarvo"},
        {30, 330, "    Excellent Music by Dorrik"},
        {30, 360, "    Grafix by Dorrik and Tarvo"},
    };
    PageSettings settings;
    settings.timeout = 2000;
    run_text_page(g, settings, lines);
    // Only the credits page resets the menu wave; demo_end_screen leaves it as it was.
    set_menu_wave_after_page(g.title.wave);
}

void demo_end_screen(Game& g)
{
    const std::vector<PageLine> lines = {
        {20, 250, "You made it dude, the first Boss is"},
        {20, 280, "History. Here Ends the Demo, but we"},
        {20, 310, "work on further action.            "},
        {20, 360, "check out our website              "},
        {20, 390, std::string(11, ' ') + std::string(web_host) + "/zv" + std::string(8, ' ')},
        {20, 420, "                 for newest version"},
    };
    PageSettings settings;
    settings.timeout = 4000;
    run_text_page(g, settings, lines);
}

}  // namespace zv
