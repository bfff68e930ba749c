/*
 * Drives the game's player-shot steps on a two-player PlayRig: update_player_shots moving, drawing
 * and removing shots, player_hit, the respawn and shield countdowns, ship drawing and friendly
 * fire. The Shots fixture rebuilds the game before each test and puts shots straight into the
 * game's shot list. Each shot gets the cell count and width its sprite implies. after_input runs
 * the steps that follow input in the same order a frame does, so tests see what that order causes:
 * a shot drawn before it moves, or a hit tested where the shot was drawn. Several tests pin how
 * removing a record during a list walk passes over the record after it.
 */
#include <gtest/gtest.h>

#include "game/players.h"
#include "game/shots.h"
#include "play_rig.h"

namespace zv {
namespace {

using test::PlayRig;
using test::test_cell_of_pixel;

struct Shots : ::testing::Test {
    PlayRig rig{2};
    Game& g = rig.g;

    void SetUp() override { rig.setup_game(); }

    // Sprite 2 gets 2 cells 30 wide, sprite 5 gets 9 cells 16 wide, and any other sprite gets one
    // cell 8 wide; the record is inserted after the list's current one.
    PlayerShot& add_shot(int x, int y, int dx, int dy, int sprite = 4, int owner = 1)
    {
        PlayerShot& s = g.list_player_shots.list_insert_after_current();
        const int cells = sprite == 2 ? 2 : sprite == 5 ? 9 : 1;
        const int cell_w = sprite == 2 ? 30 : sprite == 5 ? 16 : 8;
        s = PlayerShot{x, y, dx, dy, owner, sprite, 0, cells, cell_w, 1};
        return s;
    }
    const PlayerShot& first() const { return *g.list_player_shots.begin(); }
    int shots() const { return g.list_player_shots.list_count(); }

    // The steps that follow the input step in a frame, up to friendly fire.
    void after_input()
    {
        update_player_shots(g);
        update_respawn_countdowns(g);
        update_shields_and_ships(g);
        update_friendly_fire(g);
    }
};

// The step grows by one every two frames, so 16 frames carry the missile 2 × (1 + … + 8) = 72
// pixels right while y goes from 100 to 128.
TEST_F(Shots, MissileSpeedsUpOverTwoCellsWhileSinking28Pixels)
{
    add_shot(100, 100, 1, 0, 2);
    std::vector<int> steps;
    for (int f = 0; f < 16; ++f) {
        const int x = first().x;
        update_player_shots(g);
        steps.push_back(first().x - x);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    EXPECT_EQ(first().y, 128);
}

// The loop stops on the frame the bomb is removed, capped at 200. For a start at 40, y is still
// 460 after 84 frames and is 465 after 85, so landing_y is 465. The bounds require exactly that:
// removal on the first move past 460. Every spark leaves from the landing point, moving upward.
TEST_F(Shots, BombsAlwaysReachTheGroundWith31Sparks)
{
    for (const int start_y : {40, 200, 380}) {
        g.list_player_shots.list_remove_all();
        g.list_sparks.list_remove_all();
        add_shot(110, start_y, 0, 5, 5);
        int frames = 0;
        while (shots() > 0 && frames < 200) {
            update_player_shots(g);
            ++frames;
        }
        const int landing_y = start_y + 5 * frames;
        EXPECT_GT(landing_y, 460);
        EXPECT_LE(landing_y - 5, 460);
        ASSERT_EQ(g.list_sparks.list_count(), 31) << start_y;
        for (const Spark& s : g.list_sparks) {
            EXPECT_EQ(s.x, 110);
            EXPECT_EQ(s.y, landing_y);
            EXPECT_GE(s.dx, -3);
            EXPECT_LE(s.dx, 3);
            EXPECT_GE(s.dy, -16);
            EXPECT_LE(s.dy, -1);
            EXPECT_EQ(s.red + s.green + s.blue, 3 * 255);
        }
    }
}

// A shot goes once its moved position leaves x 0..640 or y 0..460: 636 + 4 = 640 stays, while 637
// + 4 = 641 goes. Only leaving through the ground makes sparks, even when x leaves too.
TEST_F(Shots, RemovalAtTheEdgesMakesSparksOnlyAtTheGround)
{
    struct Case {
        int x, y, dx, dy;
        bool removed;
        int sparks;
    };
    const Case cases[] = {
        {636, 100, 4, 0, false, 0},  // x 640 is still in
        {637, 100, 4, 0, true, 0},
        {300, 1, 4, -1, false, 0},   // y 0 is still in
        {300, 1, 4, -2, true, 0},
        {300, 458, 4, 2, false, 0},  // y 460 is still in
        {300, 459, 4, 2, true, 31},
        {638, 459, 4, 2, true, 31},  // right and ground together: sparks
    };
    for (const Case& c : cases) {
        g.list_player_shots.list_remove_all();
        g.list_sparks.list_remove_all();
        add_shot(c.x, c.y, c.dx, c.dy);
        update_player_shots(g);
        EXPECT_EQ(shots() == 0, c.removed) << c.x << "," << c.y;
        EXPECT_EQ(g.list_sparks.list_count(), c.sparks) << c.x << "," << c.y;
    }
}

// The shot at 640 moves to 644 and is removed. The walk then passes over the shot at 100, which
// keeps its x, while the one at 200 moves to 204.
TEST_F(Shots, RemovingTheFirstShotSkipsTheNextOneThatFrame)
{
    add_shot(640, 100, 4, 0);
    add_shot(100, 100, 4, 0);
    add_shot(200, 100, 4, 0);
    update_player_shots(g);
    ASSERT_EQ(shots(), 2);
    auto it = g.list_player_shots.begin();
    EXPECT_EQ(it->x, 100);
    EXPECT_EQ((++it)->x, 204);
}

// The buffer is cleared to black, so a lit pixel can only come from a shot drawn at its starting
// place. Sprite 4's cell spans x 300..307, and the bomb's 16-wide cell reaches x 315 in rows
// 200..209.
TEST_F(Shots, DrawnWhereTheyStandBeforeTheyMove)
{
    rig.rt.fill_back_buffer(0, 0, 0);
    add_shot(300, 100, 4, 0);
    add_shot(300, 200, 0, 5, 5);
    update_player_shots(g);
    EXPECT_NE(rig.pixel(300, 100), 0);
    EXPECT_NE(rig.pixel(307, 107), 0);
    EXPECT_EQ(rig.pixel(308, 100), 0);  // cell 0 of sprite 4 only
    EXPECT_NE(rig.pixel(315, 209), 0);
    EXPECT_EQ(rig.pixel(300, 210), 0);  // the bomb shows its top 10 rows
}

// Lives drop from 3 to 2, sample 4 plays and an explosion of kind 0 marks the old place. The ship
// waits at 100,250 for 100 frames with heat and weapon as they were; the respawn later clears the
// weapons.
TEST_F(Shots, PlayerHitCostsALifeAndSendsTheShipBack)
{
    g.p2.x = 300;
    g.p2.y = 50;
    g.p2.heat = 40;
    g.p2.weapon = 3;
    player_hit(g, 2);
    EXPECT_EQ(g.p2.lives, 2);
    EXPECT_EQ(rig.samples_played(), std::vector<int>{4});
    ASSERT_EQ(g.list_explosions.list_count(), 1);
    const Explosion& e = *g.list_explosions.begin();
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.x, 300);
    EXPECT_EQ(e.y, 50);
    EXPECT_EQ(g.p2.x, 100);
    EXPECT_EQ(g.p2.y, 250);
    EXPECT_EQ(g.p2.respawn_timer, 100);
    EXPECT_EQ(g.p2.heat, 40);
    EXPECT_EQ(g.p2.weapon, 3);
}

// Player 2 shoots at player 1 in every frame from F on; player 1 holds Right.
TEST_F(Shots, CourseOfAHitFromFrameFToF399)
{
    g.title.friendly_fire = 1;
    g.p1.weapon = 4;
    g.p1.weapon_slots[1] = 4;
    // Each frame replaces every shot with one of player 2's, still, at the ship plus 10,5, so the
    // only thing that decides a hit is whether player 1 can be hit.
    auto frame = [&] {
        rig.backend.release_all_keys();
        rig.backend.hold_key(key::right);
        update_players_input(g);
        g.list_player_shots.list_remove_all();
        add_shot(g.p1.x + 10, g.p1.y + 5, 0, 0, 4, 2);
        rig.rt.fill_back_buffer(0, 0, 0);
        after_input();
    };
    frame();  // frame F: hit at the place it was drawn
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(g.p1.respawn_timer, 100);
    // During the respawn countdown the ship stays at x 100 and is not drawn at 150,175.
    for (int f = 1; f <= 99; ++f) {
        frame();
        ASSERT_EQ(g.p1.x, 100) << "F+" << f;
        ASSERT_EQ(rig.pixel(150, 175), 0) << "F+" << f;
    }
    frame();  // F+100: back at the start point, shielded, not yet moved
    EXPECT_EQ(g.p1.respawn_timer, 0);
    EXPECT_EQ(g.p1.shield_timer, 299);
    EXPECT_EQ(g.p1.blink, 1);
    EXPECT_EQ(g.p1.x, 100);
    EXPECT_NE(rig.pixel(150, 175), 0);
    EXPECT_EQ(g.p1.weapon, 0);  // the respawn reset the weapons
    EXPECT_EQ(g.p1.weapon_slots[1], -1);
    frame();  // F+101: input again
    EXPECT_EQ(g.p1.x, 102);
    // From shield 299 at F+100, each frame takes one, leaving 1 after F+398.
    for (int f = 102; f <= 398; ++f)
        frame();
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(g.p1.shield_timer, 1);
    frame();  // F+399: the shield runs out and this frame's test hits again
    EXPECT_EQ(g.p1.lives, 1);
}

// A frame counts as shown when ship_frame × 10 + ship_frame_tick changed in
// update_shields_and_ships. The countdown ends in the first frame, so the blinking starts at once.
TEST_F(Shots, BlinkingAfterARespawnShowsFiveHidesFiveShowsSix)
{
    g.p1.respawn_timer = 1;
    std::string shown;
    for (int f = 0; f < 22; ++f) {
        update_respawn_countdowns(g);
        const int tick = g.p1.ship_frame * 10 + g.p1.ship_frame_tick;
        update_shields_and_ships(g);
        shown += (g.p1.ship_frame * 10 + g.p1.ship_frame_tick) != tick ? '#' : '.';
    }
    EXPECT_EQ(shown, "#####.....######.....#");
}

TEST_F(Shots, PlayerOnesShipShowsEachOfEightCellsForTenDrawnFrames)
{
    g.p1.ship_frame = 0;
    g.p1.ship_frame_tick = 0;
    std::vector<int> cells;
    // Eight cells of ten frames each: f / 10 gives the cell, and frame 80 wraps back to cell 0.
    for (int f = 0; f < 81; ++f) {
        rig.rt.fill_back_buffer(0, 0, 0);
        update_shields_and_ships(g);
        cells.push_back(test_cell_of_pixel(rig.pixel(110, 170)));
    }
    for (int f = 0; f < 80; ++f)
        EXPECT_EQ(cells[static_cast<std::size_t>(f)], f / 10) << f;
    EXPECT_EQ(cells[80], 0);
    // Player 2's whole picture, on top of player 1.
    EXPECT_NE(rig.pixel(169, 268), 0);
}

TEST_F(Shots, ShipsOutOfLivesAreNotDrawnWhileTheirTimersRunOut)
{
    g.p1.lives = 0;
    g.p1.respawn_timer = 1;
    rig.rt.fill_back_buffer(0, 0, 0);
    for (int f = 0; f < 5; ++f) {
        update_respawn_countdowns(g);
        update_shields_and_ships(g);
    }
    // The respawn ends in the first frame with shield 299, and four more frames bring it to 295,
    // although the ship is never drawn.
    EXPECT_EQ(g.p1.shield_timer, 295);
    EXPECT_EQ(rig.pixel(110, 170), 0);
}

TEST_F(Shots, FriendlyFireBoxIs60WideUntilTheFirstMissileIsDrawn)
{
    g.title.friendly_fire = 1;
    struct Case {
        bool after_missile;
        int shot_x;
        bool hit;
    };
    // Player 2's box starts at x 100; a shot box touching it counts.
    const Case cases[] = {{false, 40, true}, {false, 39, false}, {true, 70, true}, {true, 69, false}, {true, 40, false}};
    for (const Case& c : cases) {
        // Each case rebuilds the game, because drawing a missile changes the width for later shots
        // too, beyond clearing the list.
        rig.setup_game();
        g.title.friendly_fire = 1;
        if (c.after_missile) {
            add_shot(300, 300, 1, 0, 2);
            update_player_shots(g);
            g.list_player_shots.list_remove_all();
        }
        add_shot(c.shot_x, 260, 4, 0, 4, 1);
        update_friendly_fire(g);
        EXPECT_EQ(g.p2.lives == 2, c.hit) << c.after_missile << " x " << c.shot_x;
        EXPECT_EQ(shots() == 0, c.hit);
    }
}

TEST_F(Shots, FriendlyFireSparesOwnShotsShieldsRespawnsAndEmptyShips)
{
    struct Case {
        int owner, shield, respawn, lives;
    };
    // The cases are: player 2's own shot, a shield, a respawn, and no lives left. None of them
    // removes the shot or costs a life.
    for (const Case c : {Case{2, 0, 0, 3}, Case{1, 5, 0, 3}, Case{1, 0, 5, 3}, Case{1, 0, 0, 0}}) {
        g.list_player_shots.list_remove_all();
        g.p2 = PlayerState{};
        g.p2.x = 100;
        g.p2.y = 250;
        g.p2.shield_timer = c.shield;
        g.p2.respawn_timer = c.respawn;
        g.p2.lives = c.lives;
        add_shot(120, 255, 4, 0, 4, c.owner);
        update_friendly_fire(g);
        EXPECT_EQ(shots(), 1) << c.owner << c.shield << c.respawn << c.lives;
        EXPECT_EQ(g.p2.lives, c.lives);
    }
}

TEST_F(Shots, AfterAHitOnPlayerTwoTheRecordLeftCurrentIsTestedAgainstPlayerOne)
{
    g.title.friendly_fire = 1;
    add_shot(120, 255, 4, 0, 4, 1);  // on player 2
    add_shot(120, 165, 4, 0, 4, 2);  // on player 1
    // Both shots hit, both players lose a life and the list ends empty.
    update_friendly_fire(g);
    EXPECT_EQ(g.p2.lives, 2);
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(shots(), 0);
}

TEST_F(Shots, AHitOnPlayerOneByTheFirstShotPassesOverTheNext)
{
    g.title.friendly_fire = 1;
    add_shot(120, 165, 4, 0, 4, 2);  // on player 1
    add_shot(120, 255, 4, 0, 4, 1);  // on player 2, not tested this walk
    // The second shot is passed over, so it stays in the list and player 2 keeps all 3 lives.
    update_friendly_fire(g);
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(g.p2.lives, 3);
    EXPECT_EQ(shots(), 1);
}

}  // namespace
}  // namespace zv
