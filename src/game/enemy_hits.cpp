#include "game/enemy_hits.h"

#include "game/combat.h"
#include "game/effects.h"
#include "program/game.h"

namespace zv {

namespace {

// Every shot, whatever its weapon, takes the shape of the missile picture as it is clipped now.
constexpr int shot_shape_sprite = 2;
// Sparks and debris leave from this far right of the shot's position.
constexpr int shot_centre_dx = 32;
constexpr int hit_sparks = 21;
constexpr int hit_spark_rise = 10;
constexpr int kill_debris = 6;


void add_kill_debris(Game& g, int x, int y)
{
    for (int i = 0; i < kill_debris; ++i) {
        Debris& d = g.list_debris.list_insert_after_current();
        d.row = g.rt.random_upto(2);
        d.x = x;
        d.y = y;
        d.dx = g.rt.random_upto(10) - 5;
        d.dy = -g.rt.random_upto(10) - 1;
        d.cell_x = g.rt.random_upto(19);
    }
}

void credit_points(Game& g, int owner, int points)
{
    if (owner == 2)
        g.p2.score += points;
    if (owner == 1)
        g.p1.score += points;
}

void take_shot(Game& g, Enemy& e, const PlayerShot& shot)
{
    e.energy -= shot.damage;
    add_spark_burst(g, shot.x + shot_centre_dx, shot.y, hit_sparks, hit_spark_rise);
    play_sample(g, sample::enemy_hit);
    const int h = shot.cell_w / 2;
    add_explosion(g, e.energy < 1 ? explosion_big : explosion_small, shot.x - h, shot.y - h);
    if (e.energy > 0)
        return;
    // Still in the list for the rest of this walk, so every further shot kills it again.
    add_kill_debris(g, shot.x + shot_centre_dx, shot.y);
    play_sample(g, sample::explosion);
    credit_points(g, shot.owner, e.points);
    g.enemies.enemy_remove = 1;
}

}  // namespace

void enemy_ramming(Game& g, Enemy& e, int x, int y)
{
    for (int player = 1; player <= 2; ++player) {
        PlayerState& p = combat::ship(g, player);
        if (!combat::ship_can_be_hit(p))
            continue;
        if (!g.rt.sprites_overlap_pixels(combat::ship_sprite(player), p.x, p.y, e.sprite, x, y))
            continue;
        player_hit(g, player);
        e.energy -= 1;
        add_explosion(g, explosion_big, x, y);
        if (e.energy <= 0)
            g.enemies.enemy_remove = 1;
    }
}

void enemy_shot_hits(Game& g, Enemy& e, int x, int y)
{
    auto& shots = g.list_player_shots;
    shots.list_rewind();
    while (shots.list_advance()) {
        const PlayerShot& shot = shots.current();
        if (!g.rt.sprites_overlap_pixels(e.sprite, x, y, shot_shape_sprite, shot.x, shot.y))
            continue;
        take_shot(g, e, shot);
        shots.list_remove_current();
    }
}

}  // namespace zv
