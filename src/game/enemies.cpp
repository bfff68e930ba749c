#include "game/enemies.h"

#include "game/combat.h"
#include "game/enemy_fire.h"
#include "game/enemy_hits.h"
#include "program/game.h"

namespace zv {

namespace {

// An enemy further left than this has left for good; no other edge removes one.
constexpr int leave_x = -350;
constexpr int anim_period = 5;

void count_down(int& delay)
{
    if (--delay < 0)
        delay = 0;
}

void move(Enemy& e)
{
    e.x -= e.speed;
    // Counted down before they are tested: a delay of n lets its action start in update n.
    count_down(e.rise_delay);
    count_down(e.fire_delay);
    count_down(e.wobble_delay);
    if (e.rise_delay == 0)
        e.y -= e.climb;
}

// A wobble that does not run leaves its offset 0 and its phase where it was.
int wobble(Game& g, int& phase, int amplitude, int delay)
{
    if (amplitude == 0 || delay != 0)
        return 0;
    const int offset = sine_wobble(phase, g.wave_angle_factor, amplitude);
    phase += 3;
    return offset;
}

void draw(Game& g, const Enemy& e, int x, int y)
{
    g.rt.set_sprite_clip(e.sprite, e.cell * e.cell_w, 0, e.cell_w, e.cell_h);
    g.rt.draw_sprite_keyed(e.sprite, x, y);
}

void update_enemy(Game& g)
{
    auto& enemies = g.list_enemies;
    EnemyState& s = g.enemies;
    Enemy& e = enemies.current();
    s.enemy_remove = 0;
    move(e);
    if (e.x < leave_x) {
        enemies.list_remove_current();
        return;
    }
    s.wobble_y = wobble(g, e.phase_y, e.amp_y, e.wobble_delay);
    s.wobble_x = wobble(g, e.phase_x, e.amp_x, e.wobble_delay);
    const int x = e.x + s.wobble_x;
    const int y = e.y + s.wobble_y;
    draw(g, e, x, y);
    enemy_try_fire(g, e, x, y);
    enemy_ramming(g, e, x, y);
    enemy_shot_hits(g, e, x, y);
    if (s.enemy_remove == 1)
        enemies.list_remove_current();
}

template <typename Record>
void step_cells(RecordList<Record>& list)
{
    list.list_rewind();
    while (list.list_advance()) {
        Record& r = list.current();
        if (++r.cell > r.last_cell)
            r.cell = 0;
    }
}

// The one clock of the animation cells of enemies and power-ups.
void step_animation(Game& g)
{
    if (++g.enemies.enemy_anim_tick != anim_period)
        return;
    step_cells(g.list_enemies);
    step_cells(g.list_powerups);
    g.enemies.enemy_anim_tick = 0;
}

}  // namespace

void update_enemies(Game& g)
{
    auto& enemies = g.list_enemies;
    enemies.list_rewind();
    while (enemies.list_advance())
        update_enemy(g);
    step_animation(g);
}

}  // namespace zv
