/*
 * Drives the players' input step through a two-player rig, one frame per call of input(), which
 * drops every key, holds only the given ones and runs update_players_input once, so consecutive
 * calls stand for consecutive frames. Each test pokes fields of g.p1 or g.p2 directly, then reads
 * back position, heat, the fire latch, the weapon slot and the shared player-shot list. Because
 * keys are released between calls, an input({}) frame is how a test lets go of Space or Left Ctrl
 * and re-arms their latches.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/frame_loop.h"
#include "game/players.h"
#include "play_rig.h"

namespace zv {
namespace {

using test::PlayRig;

// A game just set up, then one input step per call with the given keys held.
struct Players : ::testing::Test {
    PlayRig rig{2};
    // Members initialise in declaration order, so this reference is bound only after rig exists;
    // keep it below rig.
    Game& g = rig.g;

    // Runs before each test body; the tests rely on its starting state, such as p1 at x 100 and p2
    // at (100, 250).
    void SetUp() override { rig.setup_game(); }

    void input(std::initializer_list<int> keys)
    {
        rig.backend.release_all_keys();
        for (int k : keys)
            rig.backend.hold_key(k);
        update_players_input(g);
    }

    // Counts shots from both ships, since they share one list.
    int shots() const { return g.list_player_shots.list_count(); }
};

// Left is applied and clamped before right (and up before down), each 2 pixels: from x 11 the left
// step clamps at 11 and the right step gives 13, while from 350 left gives 348 and right brings it
// back to 350, so the cancel fails only at the left and top edges.
TEST_F(Players, OppositeKeysCancelExceptAtTheLeftAndTopEdges)
{
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{11, 13}, Case{12, 13}, Case{13, 13}, Case{200, 200}, Case{350, 350}}) {
        g.p1.x = c.from;
        input({key::left, key::right});
        EXPECT_EQ(g.p1.x, c.to) << "x " << c.from;
    }
    for (const Case c : {Case{20, 22}, Case{21, 22}, Case{22, 22}, Case{360, 360}}) {
        g.p1.y = c.from;
        input({key::up, key::down});
        EXPECT_EQ(g.p1.y, c.to) << "y " << c.from;
    }
}

// The limits are x 11..350 and y 20..360; a free step is 2 pixels, as 100 to 102 shows.
TEST_F(Players, EachStepIsClampedToTheShipArea)
{
    struct Case {
        int key, x, y, to_x, to_y;
    };
    for (const Case c : {Case{key::left, 12, 100, 11, 100}, Case{key::right, 349, 100, 350, 100},
                         Case{key::up, 100, 21, 100, 20}, Case{key::down, 100, 359, 100, 360},
                         Case{key::right, 100, 100, 102, 100}}) {
        g.p1.x = c.x;
        g.p1.y = c.y;
        input({c.key});
        EXPECT_EQ(g.p1.x, c.to_x) << c.key;
        EXPECT_EQ(g.p1.y, c.to_y) << c.key;
    }
}

// With the latch cleared, the first held frame only counts as a press once an up frame has armed
// it; three held frames then give one shot.
TEST_F(Players, HoldingSpaceFiresOnceUntilReleased)
{
    g.p1.fire_armed = 0;
    input({key::space});
    EXPECT_EQ(shots(), 0);  // the latch is set only in a frame with Space up
    input({});
    input({key::space});
    input({key::space});
    input({key::space});
    EXPECT_EQ(shots(), 1);
    input({});
    input({key::space});
    EXPECT_EQ(shots(), 2);
}

// Heat 90 refuses the shot but leaves the latch armed; at 89 the still-held key fires, adds 10 (89
// to 99) and clears the latch.
TEST_F(Players, Heat89FiresHeat90DoesNotAndTheRefusedPressKeepsTheLatch)
{
    input({});
    g.p1.heat = 90;
    input({key::space});
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(g.p1.fire_armed, 1);
    g.p1.heat = 89;
    input({key::space});  // still held: fires as soon as the heat allows
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(g.p1.heat, 99);
    EXPECT_EQ(g.p1.fire_armed, 0);
}

// Space is pressed only on odd frames, so the latch re-arms every other frame; the list is emptied
// each frame and a shot is detected by its heat rise. Once heat sits near 90 each shot adds 10,
// and a 50-frame gap means cooling takes 50 frames to win those 10 back.
TEST_F(Players, AHotWeaponFiresOnceEvery50Frames)
{
    std::vector<int> fire_frames;
    for (int frame = 1; frame <= 600; ++frame) {
        weapon_cooling_tick(g);
        const int before = g.p1.heat;
        if (frame % 2)
            input({key::space});
        else
            input({});
        if (g.p1.heat > before)
            fire_frames.push_back(frame);
        g.list_player_shots.list_remove_all();
    }
    ASSERT_GT(fire_frames.size(), 12u);
    // The first shots come as fast as the latch allows, until the heat reaches 90.
    EXPECT_EQ(fire_frames[1] - fire_frames[0], 2);
    for (std::size_t i = fire_frames.size() - 5; i < fire_frames.size(); ++i)
        EXPECT_EQ(fire_frames[i] - fire_frames[i - 1], 50) << i;
}

// A step moves to the next slot and takes that slot's weapon, wrapping to slot 0 at the first -1;
// with one filled slot it stays put. The current weapon need not match its slot, as the third case
// shows.
TEST_F(Players, WeaponStepWorkedExamples)
{
    struct Case {
        std::vector<int> slots;
        int start_slot, start_weapon;
        std::vector<std::pair<int, int>> steps;  // slot and weapon after each step
    };
    const Case cases[] = {
        {{0, 3, 1, -1}, 0, 0, {{1, 3}, {2, 1}, {0, 0}}},
        {{0, -1}, 0, 0, {{0, 0}, {0, 0}}},
        {{0, 3, -1}, 0, 3, {{1, 3}, {0, 0}}},  // weapon 3 just picked up
    };
    for (const Case& c : cases) {
        reset_weapons(g.p1);
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            g.p1.weapon_slots[static_cast<int>(i)] = c.slots[i];
        g.p1.weapon_slot = c.start_slot;
        g.p1.weapon = c.start_weapon;
        for (auto [slot, weapon] : c.steps) {
            // Each step is a Ctrl frame followed by a release frame, since a held Ctrl steps only
            // once.
            input({key::left_control});
            input({});
            EXPECT_EQ(g.p1.weapon_slot, slot);
            EXPECT_EQ(g.p1.weapon, weapon);
        }
    }
}

// Twenty held frames step once, to slot 1's weapon 3. A Ctrl and Space pressed together step first
// and then fire, so the shot carries weapon 4's sprite 5.
TEST_F(Players, HeldLeftCtrlStepsOnceAndAStepBeforeFiringFiresTheNewWeapon)
{
    g.p1.weapon_slots[1] = 3;
    g.p1.weapon_slots[2] = 4;
    g.p1.weapon_slot_last = 2;
    input({});
    for (int i = 0; i < 20; ++i)
        input({key::left_control});
    EXPECT_EQ(g.p1.weapon, 3);
    input({});
    input({key::left_control, key::space});
    EXPECT_EQ(g.p1.weapon, 4);
    ASSERT_EQ(shots(), 1);
    EXPECT_EQ(g.list_player_shots.begin()->sprite, 5);
}

// From a ship at (100, 100), weapons 0 to 2 fire 1, 3 or 5 shots at (150, 110) with spread dy,
// while weapons 3 and 4 fire one shot each with their own sprite and damage. Each volley plays
// exactly one sample and adds 10 heat (20 to 30), whatever its shot count.
TEST_F(Players, EachWeaponsVolleyRecordsSampleAndHeat)
{
    struct Case {
        int weapon;
        std::vector<int> dys;
        int x, y, dx, sprite, cells, cell_w, damage, sample;
    };
    const Case cases[] = {
        {0, {0}, 150, 110, 4, 4, 1, 8, 1, 7},
        {1, {0, 1, -1}, 150, 110, 4, 4, 1, 8, 1, 8},
        {2, {0, 1, -1, 2, -2}, 150, 110, 4, 4, 1, 8, 1, 8},
        {3, {0}, 110, 120, 1, 2, 2, 30, 4, 3},
        {4, {5}, 110, 120, 0, 5, 9, 16, 6, 12},
    };
    for (const Case& c : cases) {
        g.list_player_shots.list_remove_all();
        rig.rt.sound().clear_calls();
        g.p1.x = 100;
        g.p1.y = 100;
        g.p1.heat = 20;
        g.p1.weapon = c.weapon;
        input({});
        input({key::space});
        std::vector<int> dys;
        for (const PlayerShot& s : g.list_player_shots) {
            dys.push_back(s.dy);
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.y, c.y);
            EXPECT_EQ(s.dx, c.dx);
            EXPECT_EQ(s.owner, 1);
            EXPECT_EQ(s.sprite, c.sprite);
            EXPECT_EQ(s.cell, 0);
            EXPECT_EQ(s.cells, c.cells);
            EXPECT_EQ(s.cell_w, c.cell_w);
            EXPECT_EQ(s.damage, c.damage);
        }
        EXPECT_EQ(dys, c.dys) << "weapon " << c.weapon;
        EXPECT_EQ(rig.samples_played(), std::vector<int>{c.sample}) << "weapon " << c.weapon;
        EXPECT_EQ(g.p1.heat, 30) << "weapon " << c.weapon;
    }
}

// The ship first moves to (102, 102), so the shot starts at the same (+50, +10) offset from there,
// (152, 112).
TEST_F(Players, ShotsStartFromTheShipAfterThisFramesMove)
{
    g.p1.x = 100;
    g.p1.y = 100;
    input({});
    input({key::right, key::down, key::space});
    ASSERT_EQ(shots(), 1);
    EXPECT_EQ(g.list_player_shots.begin()->x, 152);
    EXPECT_EQ(g.list_player_shots.begin()->y, 112);
}

// Full stick left and down moves p2 from (100, 250) to (98, 252) while p1 stays put; the button
// frame that follows fires from x 98 + 50 = 148 with owner 2.
TEST_F(Players, PlayerTwoFliesWithTheJoystickAndOwnsItsShots)
{
    rig.backend.set_joystick_present(true);
    g.joystick_ok = 1;
    rig.backend.set_joystick_axes(-1000, 1000);
    input({});
    EXPECT_EQ(g.p2.x, 98);
    EXPECT_EQ(g.p2.y, 252);
    EXPECT_EQ(g.p1.x, 100);
    rig.backend.set_joystick_axes(0, 0);
    rig.backend.set_joystick_button(1, true);
    input({});
    ASSERT_EQ(shots(), 1);
    EXPECT_EQ(g.list_player_shots.begin()->owner, 2);
    EXPECT_EQ(g.list_player_shots.begin()->x, 148);
}

// A running respawn timer or zero lives blocks both moving and firing.
TEST_F(Players, NoInputWithoutLivesOrDuringRespawnAndNoJoystickNoPlayerTwo)
{
    g.p1.respawn_timer = 5;
    input({key::right, key::space});
    EXPECT_EQ(g.p1.x, 100);
    g.p1.respawn_timer = 0;
    g.p1.lives = 0;
    input({key::right, key::space});
    EXPECT_EQ(g.p1.x, 100);
    EXPECT_EQ(shots(), 0);

    // With joystick_ok 0 the stick is never read, so player 2 gets no input at all.
    g.joystick_ok = 0;
    rig.backend.set_joystick_axes(1000, 0);
    input({});
    EXPECT_EQ(g.p2.x, 100);
    EXPECT_EQ(rig.backend.joystick_polls(), 0);

    // One-player game: the stick is polled every frame, player 2 never moves.
    g.joystick_ok = 1;
    g.p2.lives = 0;
    input({});
    input({});
    EXPECT_EQ(g.p2.x, 100);
    EXPECT_EQ(rig.backend.joystick_polls(), 2);
}

}  // namespace
}  // namespace zv
