/*
 * Draws one status panel per player with lives left, from that player's fixed layout. A panel
 * holds the panel picture, a heat bar clipped to heat pixels wide, life icons clipped to 16 pixels
 * per life, the current weapon's cell and a six-digit score.
 */
#include "game/hud.h"

#include "game/text.h"
#include "program/game.h"

namespace zv {

namespace {

// Where one player's panel pieces stand; player 2's lives grow leftward from x 467.
struct HudLayout {
    int panel_sprite, panel_x;
    int heat_x;
    int lives_x_full;  // left end with three lives
    int lives_grow_left;
    int weapon_x;
    int score_x;
};

constexpr HudLayout p1_layout{111, 10, 60, 170, 0, 170, 50};
constexpr HudLayout p2_layout{112, 480, 480, 420, 1, 433, 465};

void draw_player_hud(Game& g, const PlayerState& p, const HudLayout& l)
{
    Runtime& rt = g.rt;
    rt.draw_sprite_opaque(l.panel_sprite, l.panel_x, 0);
    rt.set_sprite_clip(9, 0, 0, p.heat, 10);
    rt.draw_sprite_opaque(9, l.heat_x, 40);
    rt.set_sprite_clip(114, 0, 0, 16 * p.lives, 16);
    // For player 2 with one life, x is 420 + 16 * 2 = 452, so the single icon keeps its right end
    // at 467.
    const int lives_x = l.lives_grow_left ? l.lives_x_full + 16 * (3 - p.lives) : l.lives_x_full;
    rt.draw_sprite_opaque(114, lives_x, 0);
    // Weapon k is the 32x32 cell starting at x 32k.
    rt.set_sprite_clip(123, 32 * p.weapon, 0, 32, 32);
    rt.draw_sprite_opaque(123, l.weapon_x, 20);
    draw_number(g, l.score_x, 19, p.score, 6);
}

}  // namespace

void draw_hud(Game& g)
{
    if (g.p1.lives > 0)
        draw_player_hud(g, g.p1, p1_layout);
    if (g.p2.lives > 0)
        draw_player_hud(g, g.p2, p2_layout);
}

}  // namespace zv
