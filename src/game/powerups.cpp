#include "game/powerups.h"

#include "game/combat.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int orb_sprite = 121;
// An orb further left than this is gone; it is still drawn in the frame it gets there.
constexpr int leave_x = -200;
// Slot 11 is never looked at by the duplicate search.
constexpr int last_searched_slot = 10;

int bob(Game& g, int& phase, int amplitude)
{
    if (amplitude == 0)
        return 0;
    const int offset = sine_wobble(phase, g.wave_angle_factor, amplitude);
    phase += 1;
    return offset;
}

// The weapon becomes current at once; the slot index stays, so the next weapon step goes on
// from where it was. A weapon held already is not stored twice.
void collect(Game& g, PlayerState& p, int weapon)
{
    PowerUpState& s = g.powerups;
    p.weapon = weapon;
    play_sample(g, sample::pickup);
    s.powerup_remove = 1;
    p.weapon_known = 0;
    for (s.slot_search_i = 0; s.slot_search_i <= last_searched_slot; ++s.slot_search_i) {
        if (p.weapon_slots[s.slot_search_i] == weapon)
            p.weapon_known = 1;
    }
    if (p.weapon_known == 0) {
        p.weapon_slot_last += 1;
        p.weapon_slots[p.weapon_slot_last] = weapon;
    }
}

// Only the lives count: a ship waiting to reappear collects what touches its start point.
void offer_to_ship(Game& g, int player, const PowerUp& orb, int orb_y)
{
    PlayerState& p = combat::ship(g, player);
    if (g.rt.sprites_overlap(combat::ship_sprite(player), p.x, p.y, orb_sprite, orb.x, orb_y) == 1
        && p.lives > 0)
        collect(g, p, orb.weapon_type);
}

void update_powerup(Game& g, PowerUp& orb)
{
    PowerUpState& s = g.powerups;
    s.powerup_remove = 0;
    orb.x -= orb.speed;
    if (orb.x < leave_x)
        s.powerup_remove = 1;
    s.wobble_y = bob(g, orb.phase_y, orb.amp_y);
    s.wobble_x = bob(g, orb.phase_x, orb.amp_x);
    s.cell_offset = orb.cell * orb.cell_w;
    g.rt.set_sprite_clip(orb_sprite, s.cell_offset, 0, orb.cell_w, orb.cell_h);
    g.rt.draw_sprite_keyed(orb_sprite, orb.x + s.wobble_x, orb.y + s.wobble_y);
    offer_to_ship(g, 1, orb, orb.y + s.wobble_y);
    offer_to_ship(g, 2, orb, orb.y + s.wobble_y);
}

}  // namespace

void spawn_powerup(Game& g)
{
    const PowerUpState& s = g.powerups;
    PowerUp& orb = g.list_powerups.list_insert_after_current();
    orb.weapon_type = s.powerup_type;
    orb.x = s.powerup_x;
    orb.y = s.powerup_y;
    orb.speed = 1;
    orb.phase_y = g.rt.random_upto(359);
    orb.amp_y = 50;
    orb.phase_x = 0;
    orb.amp_x = 0;
    orb.cell_w = 49;
    orb.cell_h = 50;
    orb.cell = g.rt.random_upto(7);
    orb.last_cell = 7;
}

void update_powerups(Game& g)
{
    auto& orbs = g.list_powerups;
    orbs.list_rewind();
    while (orbs.list_advance()) {
        update_powerup(g, orbs.current());
        if (g.powerups.powerup_remove == 1)
            orbs.list_remove_current();
    }
}

}  // namespace zv
