/*
 * Checks the orb lifecycle: spawn_powerup builds an orb from the type and position held in
 * g.powerups, and update_powerups moves it, bobs it, tests it against the ships, hands over its
 * weapon and draws it. The fixture loads sprite 121 first, and the tests expect it to give an orb
 * cell of 49 by 50. add_orb stops the bobbing unless a test turns it back on, so collisions can be
 * placed by plain coordinates; pickups are checked through the weapon slots, weapon_slot_last and
 * sample 10.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace zv::test {
namespace {

class PowerUps : public PlayFixture {
protected:
    PowerUps() { make_picture(rt, 121, 490, 50); }

    // An orb without bobbing, unless a test asks for it.
    PowerUp& add_orb(int weapon, int x, int y)
    {
        // spawn_powerup takes its type and position from these fields, so they are set before the
        // call.
        g.powerups.powerup_type = weapon;
        g.powerups.powerup_x = x;
        g.powerups.powerup_y = y;
        spawn_powerup(g);
        // The orb just spawned is taken as the list's current record, as spawning appends.
        PowerUp& orb = g.list_powerups.current();
        orb.amp_y = 0;
        return orb;
    }

    std::vector<int> slots(const PlayerState& p)
    {
        std::vector<int> out;
        // Copies slots 0..4, enough for every pickup these tests make.
        for (int i = 0; i <= 4; ++i)
            out.push_back(p.weapon_slots[i]);
        return out;
    }
};

// Spawning twice gives two orbs with the same fixed fields; cell and phase_y may differ per orb,
// so only their ranges are checked.
TEST_F(PowerUps, SpawnAppendsAnOrbThatBobsFiftyPixels)
{
    g.powerups.powerup_type = 3;
    g.powerups.powerup_x = 700;
    g.powerups.powerup_y = 250;
    spawn_powerup(g);
    spawn_powerup(g);
    ASSERT_EQ(g.list_powerups.list_count(), 2);
    for (const PowerUp& orb : g.list_powerups) {
        EXPECT_EQ(orb.weapon_type, 3);
        EXPECT_EQ(orb.x, 700);
        EXPECT_EQ(orb.y, 250);
        EXPECT_EQ(orb.speed, 1);
        EXPECT_EQ(orb.amp_y, 50);
        EXPECT_EQ(orb.amp_x, 0);
        EXPECT_EQ(orb.cell_w, 49);
        EXPECT_EQ(orb.cell_h, 50);
        EXPECT_EQ(orb.last_cell, 7);
        EXPECT_GE(orb.cell, 0);
        EXPECT_LE(orb.cell, 7);
        EXPECT_GE(orb.phase_y, 0);
        EXPECT_LE(orb.phase_y, 359);
    }
}

// The orb moves 1 pixel left and its phase 1 step per update: at -199 and -200 it stays, and at
// -201 it is removed in the same update.
TEST_F(PowerUps, AnOrbDriftsLeftAndGoesInTheUpdateThatTakesItPastMinus200)
{
    park_ship(g.p1);
    PowerUp& orb = add_orb(1, -198, 200);
    orb.amp_y = 50;
    orb.phase_y = 10;
    update_powerups(g);
    EXPECT_EQ(orb.x, -199);
    EXPECT_EQ(orb.phase_y, 11);  // one step per frame, not three
    EXPECT_EQ(orb.y, 200);
    update_powerups(g);
    EXPECT_EQ(g.list_powerups.list_count(), 1);
    update_powerups(g);
    EXPECT_EQ(g.list_powerups.list_count(), 0);
}

// The picked weapon becomes current while weapon_slot stays 0; a new weapon goes into the slot
// after weapon_slot_last (1, then 2), and the orb is removed after sample 10 plays.
TEST_F(PowerUps, PickUpMakesTheWeaponCurrentAndStoresANewOneAfterTheLastSlot)
{
    g.p1.weapon_slot = 0;
    add_orb(4, 150, 150);
    update_powerups(g);
    EXPECT_EQ(g.p1.weapon, 4);
    EXPECT_EQ(g.p1.weapon_slot_last, 1);
    EXPECT_EQ(g.p1.weapon_slot, 0);
    EXPECT_EQ(slots(g.p1), (std::vector<int>{0, 4, -1, -1, -1}));
    EXPECT_EQ(played(), (std::vector<long long>{10}));
    EXPECT_EQ(g.list_powerups.list_count(), 0);

    add_orb(2, 150, 150);
    update_powerups(g);
    EXPECT_EQ(slots(g.p1), (std::vector<int>{0, 4, 2, -1, -1}));
    EXPECT_EQ(g.p1.weapon_slot_last, 2);
}

// A weapon already in a slot becomes current without a new slot, and the next new weapon still
// takes the next free slot.
TEST_F(PowerUps, AWeaponHeldAlreadyBecomesCurrentWithoutANewSlot)
{
    g.p1.weapon_slots[1] = 3;
    g.p1.weapon_slot_last = 1;
    g.p1.weapon = 0;
    add_orb(3, 150, 150);
    update_powerups(g);
    EXPECT_EQ(g.p1.weapon, 3);
    EXPECT_EQ(g.p1.weapon_slot_last, 1);
    EXPECT_EQ(slots(g.p1), (std::vector<int>{0, 3, -1, -1, -1}));
    EXPECT_EQ(played(), (std::vector<long long>{10}));
    EXPECT_EQ(g.list_powerups.list_count(), 0);

    // Having found a duplicate does not make the next new weapon one.
    add_orb(2, 150, 150);
    update_powerups(g);
    EXPECT_EQ(slots(g.p1), (std::vector<int>{0, 3, 2, -1, -1}));
    EXPECT_EQ(g.p1.weapon_slot_last, 2);
}

// p2 at y 190 overlaps the orb box (150..200) just as p1 does, so one orb arms both ships and
// sample 10 plays once for each.
TEST_F(PowerUps, AnOrbTouchingBothShipsGivesItsWeaponToBoth)
{
    g.p2.lives = 3;
    g.p2.x = 100;
    g.p2.y = 190;
    add_orb(2, 150, 150);
    update_powerups(g);
    EXPECT_EQ(g.p1.weapon, 2);
    EXPECT_EQ(g.p2.weapon, 2);
    EXPECT_EQ(played(), (std::vector<long long>{10, 10}));
}

// A respawn wait or a shield does not stop a pickup; only zero lives does, and then the orb stays.
TEST_F(PowerUps, OnlyLivesDecideWhoCollects)
{
    struct Case {
        int lives, respawn_timer, shield_timer;
        bool collects;
    } cases[] = {
        {3, 0, 0, true},
        {0, 0, 0, false},   // player out, or player 2 of a one-player game
        {2, 50, 0, true},   // waiting to reappear at its start point
        {2, 0, 200, true},
    };
    for (const Case& c : cases) {
        g.list_powerups.list_remove_all();
        g.p1.weapon = 0;
        g.p1.lives = c.lives;
        g.p1.respawn_timer = c.respawn_timer;
        g.p1.shield_timer = c.shield_timer;
        add_orb(1, 150, 150);
        update_powerups(g);
        EXPECT_EQ(g.p1.weapon == 1, c.collects) << c.lives << " " << c.respawn_timer;
        EXPECT_EQ(g.list_powerups.list_count() == 0, c.collects);
    }
}

TEST_F(PowerUps, TheTestUsesTheBobbedHeight)
{
    // Unbobbed the orb's box (y 100..150) ends above the ship's (160..184); bobbed by 50 it
    // reaches it.
    PowerUp& orb = add_orb(4, 150, 100);
    // At this phase the test expects the full 50-pixel offset, which moves the box to 150..200.
    orb.amp_y = 50;
    orb.phase_y = 94;
    update_powerups(g);
    EXPECT_EQ(g.powerups.wobble_y, 50);
    EXPECT_EQ(g.p1.weapon, 4);

    // Bobbed, this orb's box becomes 190..240, below the ship's bottom at 184, so it misses.
    PowerUp& low = add_orb(4, 150, 140);
    low.amp_y = 50;
    low.phase_y = 94;
    g.p1.weapon = 0;
    update_powerups(g);
    EXPECT_EQ(g.p1.weapon, 0);
}

// The orb moves from x 151 to 150 before it is drawn, so the lone lit pixel lands at (150, 150)
// even though the orb is collected and removed in the same update.
TEST_F(PowerUps, AnOrbIsDrawnInTheFrameItIsCollected)
{
    // Cell 0 lit only at its top-left pixel.
    make_picture(rt, 121, 490, 50, [](int x, int y) { return x == 0 && y == 0; });
    rt.fill_back_buffer(0, 0, 0);
    PowerUp& orb = add_orb(1, 151, 150);
    orb.cell = 0;
    update_powerups(g);
    EXPECT_EQ(g.p1.weapon, 1);
    EXPECT_NE(rt.back_buffer()[150 * screen_width + 150], 0);
}

}  // namespace
}  // namespace zv::test
