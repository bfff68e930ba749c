#include "game/enemy_shots.h"

#include "game/combat.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int shot_sprite = 115;
constexpr int shot_cells = 10;
constexpr int shot_size = 8;
// The bottom bound is the top of the ground strip, not the screen's edge.
constexpr int play_bottom = 450;

bool outside_play_area(const EnemyShot& s)
{
    return s.x < 0 || s.x > screen_width || s.y < 0 || s.y > play_bottom;
}

// A box test, touching edges counting; returns whether the ship was hit.
bool hit_ship(Game& g, int player, const EnemyShot& s)
{
    PlayerState& p = combat::ship(g, player);
    if (!combat::ship_can_be_hit(p))
        return false;
    if (!g.rt.sprites_overlap(combat::ship_sprite(player), p.x, p.y, shot_sprite, s.x, s.y))
        return false;
    player_hit(g, player);
    return true;
}

// True when the shot is to go.
bool update_shot(Game& g, EnemyShot& s)
{
    bool remove = false;
    s.x += s.dx;
    s.y += s.dy;
    s.cell = s.cell + 1 == shot_cells ? 0 : s.cell + 1;
    g.rt.set_sprite_clip(shot_sprite, s.cell * shot_size, 0, shot_size, shot_size);
    g.rt.draw_sprite_keyed(shot_sprite, s.x, s.y);
    // A shot leaving the area is still tested in this update.
    if (outside_play_area(s))
        remove = true;
    if (hit_ship(g, 1, s))
        remove = true;
    if (hit_ship(g, 2, s))
        remove = true;
    return remove;
}

}  // namespace

void update_enemy_shots(Game& g)
{
    auto& shots = g.list_enemy_shots;
    shots.list_rewind();
    while (shots.list_advance()) {
        if (update_shot(g, shots.current()))
            shots.list_remove_current();
    }
}

}  // namespace zv
