// The nine wave spawners. Each appends wave_count + 1 members after the current record of
// list_enemies; the fields are filled in a fixed order, since that is the order in which the
// random numbers are drawn and a scripted game must replay identically.
#include "game/timeline.h"
#include "program/game.h"

namespace zv {

namespace {

// Calls add for each index 0..wave_count inclusive. A count of 0 still adds one member, and a
// negative count adds none.
template <typename AddMember>
void for_each_member(Game& g, AddMember add)
{
    for (int i = 0; i <= g.timeline.wave_count; ++i)
        add(i);
}

// Every member is inserted after the list's current record and filled in through the returned
// reference.
Enemy& add_enemy(Game& g) { return g.list_enemies.list_insert_after_current(); }

int rnd(Game& g, int n) { return g.rt.random_upto(n); }

}  // namespace

void spawn_wave_drifters(Game& g)
{
    for_each_member(g, [&g](int) {
        Enemy& e = add_enemy(g);
        e.sprite = 10;
        // Members start at x 640 or further right, spread by one random draw.
        e.x = 640 + rnd(g, 640);
        e.y = 20 + rnd(g, 300);
        e.speed = 1;
        // In every spawner here, cell is drawn with the same bound that is stored in last_cell.
        e.cell = rnd(g, 3);
        e.last_cell = 3;
        e.cell_w = 57;
        e.cell_h = 64;
        e.phase_y = rnd(g, 359);
        e.amp_y = 30;
        e.energy = 3;
        e.points = 55;
    });
}

void spawn_wave_snake(Game& g)
{
    // One height for the whole row.
    const int h = rnd(g, 320);
    for_each_member(g, [&g, h](int i) {
        Enemy& e = add_enemy(g);
        e.sprite = 12;
        // Members are 64 apart in x and in phase_x, so they trail one another. Member 2 starts at
        // x 768 with phase_x 128 and phase_y 64.
        e.x = 640 + 64 * i;
        e.y = 50 + h;
        e.speed = 2;
        e.cell = rnd(g, 1);
        e.last_cell = 1;
        e.cell_w = 80;
        e.cell_h = 33;
        e.phase_x = 64 * i;
        e.phase_y = 32 * i;
        e.amp_x = 120;
        e.amp_y = 70;
        e.fire_chance = 277;
        e.shot_dx = -6;
        e.energy = 2;
        e.points = 100;
    });
}

void spawn_wave_crossfire(Game& g)
{
    for_each_member(g, [&g](int) {
        Enemy& e = add_enemy(g);
        e.sprite = 13;
        // This is a wider spread than the drifters: up to 1200 past x 640.
        e.x = 640 + rnd(g, 1200);
        e.y = 20 + rnd(g, 300);
        e.speed = 2;
        e.cell = rnd(g, 9);
        e.last_cell = 9;
        e.cell_w = 76;
        e.cell_h = 54;
        e.phase_x = rnd(g, 360);
        e.phase_y = rnd(g, 360);
        e.amp_x = 10;
        e.amp_y = 20;
        e.fire_chance = 300;
        e.shot_dx = 4;
        e.shot_dy = 4;
        e.fire_pattern = 1;
        e.energy = 5;
        e.points = 225;
    });
}

void spawn_wave_darts(Game& g)
{
    for_each_member(g, [&g](int) {
        Enemy& e = add_enemy(g);
        e.sprite = 14;
        // Darts start further right, from 800, spread over up to 2600 more.
        e.x = 800 + rnd(g, 2600);
        e.y = 20 + rnd(g, 350);
        e.speed = 7;
        e.cell = rnd(g, 3);
        e.last_cell = 3;
        e.cell_w = 64;
        e.cell_h = 15;
        e.energy = 1;
        e.points = 100;
    });
}

void spawn_wave_weavers(Game& g)
{
    for_each_member(g, [&g](int) {
        Enemy& e = add_enemy(g);
        e.sprite = 18;
        e.x = 640 + rnd(g, 1200);
        e.y = 50 + rnd(g, 200);
        e.speed = 3;
        e.cell = rnd(g, 8);
        e.last_cell = 8;
        e.cell_w = 64;
        e.cell_h = 46;
        e.phase_x = rnd(g, 359);
        e.phase_y = rnd(g, 359);
        e.amp_x = 30;
        e.amp_y = 60;
        e.fire_chance = 200;
        e.shot_dx = -6;
        e.energy = 3;
        e.points = 100;
    });
}

void spawn_cruiser(Game& g)
{
    for_each_member(g, [&g](int) {
        Enemy& e = add_enemy(g);
        e.sprite = 19;
        // The cruiser starts left of x 0 with a negative speed. The timeline calls this with count
        // 0, which gives one cruiser.
        e.x = -310;
        e.y = 150;
        e.speed = -3;
        e.cell = rnd(g, 1);
        e.last_cell = 1;
        e.cell_w = 300;
        e.cell_h = 131;
        e.phase_x = rnd(g, 359);
        e.phase_y = rnd(g, 359);
        e.amp_y = 15;
        e.energy = 50;
        e.points = 1500;
    });
}

void spawn_wave_tanks(Game& g)
{
    for_each_member(g, [&g](int) {
        Enemy& e = add_enemy(g);
        e.sprite = 20;
        // Tanks start between x -50 and -300 with a negative speed.
        e.x = -50 - rnd(g, 250);
        e.y = 430 + rnd(g, 20);
        e.speed = -1;
        e.cell = rnd(g, 4);
        e.last_cell = 4;
        e.cell_w = 40;
        e.cell_h = 32;
        e.phase_y = rnd(g, 359);
        e.amp_y = 4;
        e.fire_chance = 60;
        // This is the fourth draw per tank, so the order of these lines fixes each tank's values.
        e.shot_dy = -2 - rnd(g, 2);
        e.energy = 5;
        e.points = 425;
    });
}

// Each member is a ground carrier and the craft that rides on it until it lifts off.
void spawn_wave_carriers(Game& g)
{
    // Each index adds two records, carrier then craft, so wave_count 2 adds six.
    for_each_member(g, [&g](int i) {
        Enemy& carrier = add_enemy(g);
        carrier.sprite = 21;
        carrier.x = 650 + 150 * i;
        carrier.y = 450;
        carrier.speed = 2;
        // The carrier sets no cell and draws no random number; only the craft draws, three times
        // per pair.
        carrier.last_cell = 0;
        carrier.cell_w = 70;
        carrier.cell_h = 30;
        carrier.energy = 5;
        carrier.points = 125;

        Enemy& craft = add_enemy(g);
        craft.sprite = 22;
        // The craft starts 15 pixels right of its carrier and 20 above it.
        craft.x = 665 + 150 * i;
        craft.y = 430;
        craft.speed = 2;
        craft.climb = 1;
        // Delays grow by 50 per index. For i = 1: rise 120, fire 130, wobble 135.
        craft.rise_delay = 70 + 50 * i;
        craft.fire_delay = 80 + 50 * i;
        craft.wobble_delay = 85 + 50 * i;
        craft.cell = rnd(g, 1);
        craft.last_cell = 1;
        craft.cell_w = 64;
        craft.cell_h = 25;
        craft.amp_x = 50 + rnd(g, 50);
        craft.amp_y = 50;
        craft.fire_chance = 100;
        craft.shot_dx = -4 - rnd(g, 4);
        craft.energy = 3;
        craft.points = 300;
    });
}

// All members start on one point on the screen and open up one after another.
void spawn_wave_swarm(Game& g)
{
    for_each_member(g, [&g](int i) {
        Enemy& e = add_enemy(g);
        e.sprite = 23;
        // wave_x is set by the timeline just before this call, so every member of one swarm shares
        // it.
        e.x = g.timeline.wave_x;
        e.y = 250;
        e.speed = 1;
        // The result is climb = rnd(2) - 1.
        e.climb = rnd(g, 2) - 1;
        // For i = 3: rise_delay 60, wobble_delay 40.
        e.rise_delay = 20 * i;
        e.wobble_delay = 10 + 10 * i;
        e.cell = rnd(g, 10);
        e.last_cell = 10;
        e.cell_w = 16;
        e.cell_h = 16;
        e.phase_x = rnd(g, 359);
        e.phase_y = rnd(g, 359);
        e.amp_x = 100;
        e.amp_y = 70;
        e.energy = 2;
        e.points = 100;
    });
}

}  // namespace zv
