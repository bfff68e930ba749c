/*
 * Steps the spark, explosion and debris lists once per frame. Each update rewinds its list, moves
 * and draws every record, and removes a record once it drops past a floor or, for an explosion,
 * reaches its last picture cell. The add functions insert new records after the list's current
 * record. Sparks fade and fall under a capped gravity, explosions play through sprite cells, and
 * debris tumbles through a moving 16-pixel window.
 */
#include "game/effects.h"

#include <algorithm>

#include "program/game.h"

namespace zv {

namespace {

constexpr int spark_gravity_limit = 10;
constexpr int spark_floor = 470;
constexpr int debris_floor = 419;
constexpr int explosion_last_cell_x = 576;

void step_spark(Runtime& rt, Spark& s)
{
    s.y += s.dy;
    s.x += s.dx;
    s.y = std::clamp(s.y, 0, screen_height - 1);
    s.x = std::clamp(s.x, 0, screen_width - 1);
    // Blue fades fastest and red slowest, so a white spark turns yellow, then red: from 255, blue
    // reaches 0 after 32 steps, green after 51 and red after 128.
    s.blue = std::max(s.blue - 8, 0);
    s.green = std::max(s.green - 5, 0);
    s.red = std::max(s.red - 2, 0);
    rt.drawing_put_pixel(s.x, s.y, Runtime::rgb_pack(s.red, s.green, s.blue));
    // Gravity: dy grows by 1 per frame up to 10, so a spark launched at dy -5 rises for five
    // frames and then falls at most 10 pixels a frame.
    if (s.dy < spark_gravity_limit)
        s.dy += 1;
}

void step_explosion(Runtime& rt, Explosion& e)
{
    e.tick += 1;
    // Kind 0 moves on one 64-pixel cell every second frame. Kind 1 moves on one 32-pixel cell
    // every eighth frame and creeps 1 pixel right each time.
    if (e.kind == 0) {
        if (e.tick == 2) {
            e.cell_x += 64;
            e.tick = 0;
        }
        rt.set_sprite_clip(11, e.cell_x, 0, 64, 64);
        rt.draw_sprite_keyed(11, e.x, e.y);
    } else if (e.kind == 1) {
        if (e.tick == 8) {
            e.cell_x += 32;
            e.tick = 0;
            e.x += 1;
        }
        rt.set_sprite_clip(8, e.cell_x, 0, 32, 32);
        rt.draw_sprite_keyed(8, e.x + 32, e.y);
    }
}

void step_debris(Runtime& rt, Debris& d)
{
    d.y += d.dy;
    d.x += d.dx;
    // The window is taken before this frame's advance.
    rt.set_sprite_clip(122, d.cell_x, d.row * 16, 16, 16);
    d.cell_x += 16;
    if (d.cell_x > 320)
        d.cell_x = 0;
    rt.draw_sprite_keyed(122, d.x, d.y);
    if (d.dy < spark_gravity_limit)
        d.dy += 1;
}

}  // namespace

void add_explosion(Game& g, int kind, int x, int y)
{
    Explosion& e = g.list_explosions.list_insert_after_current();
    e.kind = kind;
    e.x = x;
    e.y = y;
}

void add_spark_burst(Game& g, int x, int y, int count, int rise)
{
    for (int i = 0; i < count; ++i) {
        Spark& s = g.list_sparks.list_insert_after_current();
        s.x = x;
        s.y = y;
        s.dx = g.rt.random_upto(6) - 3;
        // With rise 10, dy starts anywhere from -1 to -11.
        s.dy = -g.rt.random_upto(rise) - 1;
        s.red = s.green = s.blue = 255;
    }
}

void update_sparks(Game& g)
{
    auto& list = g.list_sparks;
    list.list_rewind();
    while (list.list_advance()) {
        step_spark(g.rt, list.current());
        // The test comes after the step, so a spark is drawn once at its final position before it
        // goes.
        if (list.current().y > spark_floor)
            list.list_remove_current();
    }
}

void update_explosions(Game& g)
{
    auto& list = g.list_explosions;
    list.list_rewind();
    while (list.list_advance()) {
        step_explosion(g.rt, list.current());
        // A big explosion reaches 576 after nine advances (18 frames); a small one after eighteen
        // advances (144 frames).
        if (list.current().cell_x == explosion_last_cell_x)
            list.list_remove_current();
    }
}

void update_debris(Game& g)
{
    auto& list = g.list_debris;
    list.list_rewind();
    while (list.list_advance()) {
        step_debris(g.rt, list.current());
        if (list.current().y > debris_floor)
            list.list_remove_current();
    }
}

}  // namespace zv
