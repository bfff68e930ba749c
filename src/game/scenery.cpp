/*
 * Advances and draws the background for each frame: four scrolling strips, the planet, and the
 * single-pixel stars, engine exhaust and sparks. update_scroll moves the strips' offsets at
 * different rates, and draw_far_background, update_planets and draw_landscape draw with those
 * offsets as sprite clips. draw_pixel_pass wraps the pixel updates in one
 * drawing_begin/drawing_end pair. The star and exhaust arrays in Game are walked 0..star_max and
 * 0..exhaust_max inclusive.
 */
#include "game/scenery.h"

#include <algorithm>
#include <cmath>

#include "game/effects.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int scroll_wrap = 1280;  // each strip repeats its first screen after two screens

int wrap_scroll(int offset)
{
    // The front strip moves by 2 from 0, so it reaches 1280 exactly and stays even.
    return offset >= scroll_wrap ? 0 : offset;
}

void update_stars(Game& g)
{
    Runtime& rt = g.rt;
    SceneryState& s = g.scenery;
    for (int j = 0; j <= g.star_max; ++j) {
        // Faster stars are brighter: a speed of 2 gives grey 150.
        s.star_grey = 75 * g.star_speed[j];
        // A star that has just wrapped waits at 640, one column beyond the screen.
        if (g.star_x[j] <= screen_width - 1)
            rt.drawing_put_pixel(g.star_x[j], g.star_y[j], Runtime::rgb_pack(s.star_grey, s.star_grey, s.star_grey));
        g.star_x[j] -= g.star_speed[j];
        if (g.star_x[j] < 0) {
            g.star_x[j] = screen_width;
            g.star_y[j] = rt.random_upto(320);
        }
    }
}

bool ship_in_play(const PlayerState& p)
{
    return p.lives > 0 && p.respawn_timer == 0;
}

void emit_exhaust(Game& g, int j)
{
    SceneryState& s = g.scenery;
    // Both ships' particles at index j share one jitter, life and colour, so their flames restart
    // together.
    s.exhaust_jitter_x = g.rt.random_upto(6);
    s.exhaust_jitter_y = g.rt.random_upto(7);
    g.p1_exhaust_x[j] = g.p1.x - 3 + s.exhaust_jitter_x;
    g.p1_exhaust_y[j] = g.p1.y + 10 + s.exhaust_jitter_y;
    g.p2_exhaust_x[j] = g.p2.x + 10 + s.exhaust_jitter_x;
    g.p2_exhaust_y[j] = g.p2.y + 5 + s.exhaust_jitter_y;
    g.exhaust_life[j] = g.rt.random_upto(10) + 2;
    g.exhaust_c1[j] = 255;
    g.exhaust_c2[j] = 255;
    g.exhaust_c3[j] = 255;
}

void update_exhaust(Game& g)
{
    Runtime& rt = g.rt;
    SceneryState& s = g.scenery;
    const bool draw_p1 = ship_in_play(g.p1);
    const bool draw_p2 = ship_in_play(g.p2);
    for (int j = 0; j <= g.exhaust_max; ++j) {
        // The fade grows as the life counts down: at life 2 the step is 64, so the red channel
        // loses 192 in that frame.
        s.exhaust_fade = exhaust_fade_step(g.exhaust_life[j]);
        g.exhaust_c1[j] = std::max(g.exhaust_c1[j] - 3 * s.exhaust_fade, 0);
        g.exhaust_c2[j] = std::max(g.exhaust_c2[j] - 2 * s.exhaust_fade, 0);
        g.exhaust_c3[j] = std::max(g.exhaust_c3[j] - s.exhaust_fade, 0);
        // Player 2's flame swaps red and blue, so the same fade turns it yellow, not blue.
        if (draw_p1)
            rt.drawing_put_pixel(g.p1_exhaust_x[j], g.p1_exhaust_y[j],
                                 Runtime::rgb_pack(g.exhaust_c1[j], g.exhaust_c2[j], g.exhaust_c3[j]));
        if (draw_p2)
            rt.drawing_put_pixel(g.p2_exhaust_x[j], g.p2_exhaust_y[j],
                                 Runtime::rgb_pack(g.exhaust_c3[j], g.exhaust_c2[j], g.exhaust_c1[j]));
        // Each particle drifts left by its remaining life, fast at first and slowing as it ages.
        g.p1_exhaust_x[j] -= g.exhaust_life[j];
        g.p2_exhaust_x[j] -= g.exhaust_life[j];
        g.exhaust_life[j] -= 1;
        // Either copy reaching the left edge restarts the shared slot for both ships.
        if (g.exhaust_life[j] <= 0 || g.p1_exhaust_x[j] <= 0 || g.p2_exhaust_x[j] <= 0)
            emit_exhaust(g, j);
    }
}

}  // namespace

int exhaust_fade_step(int life)
{
    // Both roundings go to the even neighbour on a half (the default rounding mode).
    const double whole = std::nearbyint(255.0 / life);
    // Life 12 gives 255/12 = 21.25, rounded to 21, then 10.5, rounded to the even 10; life must be
    // nonzero.
    return static_cast<int>(std::nearbyint(whole / 2.0));
}

void update_scroll(Game& g)
{
    SceneryState& s = g.scenery;
    // Rates: middle strip 1 pixel per frame, back strip 1 per 2 frames, far strip 1 per 6 frames
    // (every third back step), front strip 2 per frame.
    s.scroll_mid = wrap_scroll(s.scroll_mid + 1);
    s.scroll_tick2 += 1;
    if (s.scroll_tick2 == 2) {
        s.scroll_back = wrap_scroll(s.scroll_back + 1);
        s.scroll_tick6 += 1;
        s.scroll_tick2 = 0;
    }
    if (s.scroll_tick6 == 3) {
        s.scroll_far = wrap_scroll(s.scroll_far + 1);
        s.scroll_tick6 = 0;
    }
    s.scroll_front = wrap_scroll(s.scroll_front + 2);
}

void draw_far_background(Game& g)
{
    g.rt.set_sprite_clip(99, g.scenery.scroll_far, 0, 640, 480);
    g.rt.draw_sprite_opaque(99, 0, 0);
}

void respawn_planet(Game& g)
{
    // Clip rectangles of sprite 98: one large planet of 262 pixels and two small ones of 130.
    static constexpr int clips[3][4] = {{0, 0, 262, 262}, {263, 0, 130, 130}, {263, 131, 130, 130}};
    Planet& p = g.list_planets.current();
    // planet_kind indexes clips, so random_upto(2) must stay within 0..2.
    g.scenery.planet_kind = g.rt.random_upto(2);
    // Starts 40 pixels past the right edge of the 640-wide screen, so it slides in.
    p.x = 680;
    p.y = g.rt.random_upto(280);
    const int* clip = clips[g.scenery.planet_kind];
    p.clip_x = clip[0];
    p.clip_y = clip[1];
    p.clip_w = clip[2];
    p.clip_h = clip[3];
    p.move_delay = g.rt.random_upto(3) + 2;
    p.tick = 0;
}

void update_planets(Game& g)
{
    auto& list = g.list_planets;
    list.list_rewind();
    while (list.list_advance()) {
        Planet& p = list.current();
        p.tick += 1;
        // With move_delay 3 the planet moves one pixel every third frame.
        if (p.tick == p.move_delay) {
            p.x -= 1;
            p.tick = 0;
        }
        // respawn_planet rewrites the list's current record, which here is p, so it must be called
        // inside this loop; -300 is past the widest clip of 262.
        if (p.x < -300)
            respawn_planet(g);
        g.rt.set_sprite_clip(98, p.clip_x, p.clip_y, p.clip_w, p.clip_h);
        g.rt.draw_sprite_keyed(98, p.x, p.y);
    }
}

void draw_landscape(Game& g)
{
    Runtime& rt = g.rt;
    const SceneryState& s = g.scenery;
    // Strips drawn back to front, each keyed over the one before.
    rt.set_sprite_clip(101, s.scroll_back, 0, 640, 100);
    rt.draw_sprite_keyed(101, 0, 335);
    rt.set_sprite_clip(100, s.scroll_mid, 0, 640, 100);
    rt.draw_sprite_keyed(100, 0, 350);
    rt.set_sprite_clip(102, s.scroll_front, 0, 640, 100);
    rt.draw_sprite_keyed(102, 0, 450);
}

void draw_pixel_pass(Game& g)
{
    // Order inside the pass sets layering: sparks over exhaust over stars.
    g.rt.drawing_begin(g.rt.screen_draw_target());
    update_stars(g);
    update_exhaust(g);
    update_sparks(g);
    g.rt.drawing_end();
}

}  // namespace zv
