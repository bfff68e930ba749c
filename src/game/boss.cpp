#include "game/boss.h"

#include "game/combat.h"
#include "game/effects.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int core_sprite = 15;
constexpr int head_sprite = 16;
constexpr int gun_sprite = 17;
constexpr int dart_sprite = 14;

constexpr int phase_left = 0;
constexpr int phase_right = 1;
constexpr int phase_attack = 2;
constexpr int turn_right_below_x = 150;
constexpr int attack_above_x = 500;
// Counted in part visits, so the fewer parts remain the longer the attack lasts.
constexpr int attack_visits = 5000;
constexpr int blast_frames = 50;

struct BossPart {
    int sprite, x, y, last_cell, cell_w, cell_h, fire_chance, shot_dx, shot_dy, fire_pattern,
        energy, points;
};

// In list order: core, head, upper gun, lower gun.
constexpr BossPart boss_parts[] = {
    {core_sprite, 800, 0, 1, 150, 450, 0, 0, 0, 0, 100, 3000},
    {head_sprite, 845, 197, 12, 55, 55, 0, 0, 0, 0, 30, 350},
    {gun_sprite, 805, 68, 2, 40, 40, 100, 6, 3, 2, 50, 300},
    {gun_sprite, 805, 350, 2, 40, 40, 100, 6, 3, 2, 50, 300},
};

void add_part(Game& g, const BossPart& part)
{
    Enemy& e = g.list_enemies.list_insert_after_current();
    e.sprite = part.sprite;
    e.x = part.x;
    e.y = part.y;
    // The core starts on a random one of its two cells; the others on cell 1.
    e.cell = part.sprite == core_sprite ? g.rt.random_upto(1) : 1;
    e.last_cell = part.last_cell;
    e.cell_w = part.cell_w;
    e.cell_h = part.cell_h;
    // One phase for all parts, so they bob together.
    e.phase_y = 120;
    e.amp_y = 20;
    e.fire_chance = part.fire_chance;
    e.shot_dx = part.shot_dx;
    e.shot_dy = part.shot_dy;
    e.fire_pattern = part.fire_pattern;
    e.energy = part.energy;
    e.points = part.points;
}

bool is_boss_part(const Enemy& e)
{
    return e.sprite == core_sprite || e.sprite == head_sprite || e.sprite == gun_sprite;
}

// The dart stands right after the part and becomes current, so this walk passes over it.
void launch_dart(Game& g)
{
    const BossState& b = g.boss;
    Enemy& d = g.list_enemies.list_insert_after_current();
    d.sprite = dart_sprite;
    d.x = b.boss_ref_x;
    d.y = b.boss_ref_y + g.rt.random_upto(270);
    d.speed = 8;
    d.cell = g.rt.random_upto(3);
    d.last_cell = 3;
    d.cell_w = 64;
    d.cell_h = 15;
    d.energy = 1;
}

// The phase is shared by all parts: the part that changes it goes on in the new phase in the
// same visit, so parts shift against one another by a pixel at some changes.
void visit_part(Game& g, Enemy& e)
{
    BossState& b = g.boss;
    if (e.sprite == core_sprite)
        b.boss_body_state = 2;
    b.boss_ref_x = e.x;
    b.boss_ref_y = e.y;
    b.boss_gone = 0;
    b.boss_explosion_count = 0;
    if (b.boss_phase == phase_left) {
        e.x -= 1;
        if (e.x < turn_right_below_x) {
            e.x = turn_right_below_x;
            b.boss_phase = phase_right;
        }
    }
    if (b.boss_phase == phase_right) {
        e.x += 1;
        if (e.x > attack_above_x) {
            e.x = attack_above_x;
            b.boss_phase = phase_attack;
        }
    }
    if (b.boss_phase == phase_attack) {
        b.boss_attack_frames += 1;
        b.boss_ref_x = e.x;
        b.boss_ref_y = e.y + 20;
        if (g.rt.random_upto(200) == 1)
            launch_dart(g);
        if (b.boss_attack_frames == attack_visits) {
            b.boss_phase = phase_left;
            b.boss_attack_frames = 0;
        }
    }
}

void blast_frame(Game& g)
{
    BossState& b = g.boss;
    for (int i = 0; i < 10; ++i) {
        Debris& d = g.list_debris.list_insert_after_current();
        d.row = 0;
        d.x = b.boss_ref_x + g.rt.random_upto(150);
        d.y = 40 + g.rt.random_upto(450);
        d.dx = g.rt.random_upto(10) - 5;
        d.dy = -g.rt.random_upto(10) - 1;
        d.cell_x = g.rt.random_upto(19);
    }
    for (int i = 0; i < 5; ++i) {
        const int x = b.boss_ref_x + g.rt.random_upto(150);
        const int y = b.boss_ref_y + g.rt.random_upto(450);
        add_explosion(g, explosion_big, x, y);
    }
    play_sample(g, sample::explosion);
    b.boss_explosion_count += 1;
    g.first_boss_defeated = 1;
}

}  // namespace

void spawn_boss(Game& g)
{
    for (const BossPart& part : boss_parts)
        add_part(g, part);
}

void update_boss(Game& g)
{
    BossState& b = g.boss;
    auto& enemies = g.list_enemies;
    enemies.list_rewind();
    b.boss_gone = 1;
    b.boss_body_state = 1;
    while (enemies.list_advance()) {
        Enemy& e = enemies.current();
        if (is_boss_part(e))
            visit_part(g, e);
    }
    // Without its core the boss is beaten: everything else in the list goes with it, unscored.
    if (b.boss_body_state == 1) {
        b.boss_gone = 1;
        enemies.list_remove_all();
    }
    if (b.boss_gone == 1 && b.boss_explosion_count < blast_frames)
        blast_frame(g);
}

}  // namespace zv
