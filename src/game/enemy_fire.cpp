/*
 * Turns an enemy's fire roll into shots. enemy_try_fire gates on fire_chance, fire_delay and the
 * enemy's stored x, then picks a pattern by fire_pattern. Each pattern plays a sample and inserts
 * shots after the current record of list_enemy_shots, starting at the drawn position.
 */
#include "game/enemy_fire.h"

#include "game/combat.h"
#include "program/game.h"

namespace zv {

namespace {

void add_shot(Game& g, int x, int y, int dx, int dy)
{
    EnemyShot& s = g.list_enemy_shots.list_insert_after_current();
    s.x = x;
    s.y = y;
    s.dx = dx;
    s.dy = dy;
}

void fire_single(Game& g, const Enemy& e, int x, int y)
{
    play_sample(g, sample::enemy_shot);
    add_shot(g, x, y, e.shot_dx, e.shot_dy);
}

void fire_cross(Game& g, const Enemy& e, int x, int y)
{
    play_sample(g, sample::enemy_shot2);
    add_shot(g, x, y, e.shot_dx, 0);
    // Both signs of shot_dx and shot_dy are used, so the four shots go out along both axes
    // whatever signs the enemy stores.
    add_shot(g, x, y, -e.shot_dx, 0);
    add_shot(g, x, y, 0, e.shot_dy);
    add_shot(g, x, y, 0, -e.shot_dy);
}

// Down-left, up-left or straight left, split 101 : 100 : 100.
void fire_one_of_three(Game& g, const Enemy& e, int x, int y)
{
    play_sample(g, sample::enemy_shot2);
    const int q = g.rt.random_upto(300);
    if (q <= 100)
        add_shot(g, x, y, -e.shot_dx, e.shot_dy);
    else if (q <= 200)
        add_shot(g, x, y, -e.shot_dx, -e.shot_dy);
    else
        add_shot(g, x, y, -e.shot_dx, 0);
}

}  // namespace

void enemy_try_fire(Game& g, const Enemy& e, int x, int y)
{
    if (e.fire_chance == 0 || e.fire_delay != 0)
        return;
    // With fire_chance 50, r is 0 about once in 51 updates.
    const int r = g.rt.random_upto(e.fire_chance);
    // The stored x decides, not the drawn one: an enemy not yet on the screen never fires.
    if (r != 0 || e.x >= screen_width)
        return;
    switch (e.fire_pattern) {
    case 0: fire_single(g, e, x, y); break;
    case 1: fire_cross(g, e, x, y); break;
    case 2: fire_one_of_three(g, e, x, y); break;
    // An unknown pattern fires nothing and plays no sample.
    default: break;
    }
}

}  // namespace zv
