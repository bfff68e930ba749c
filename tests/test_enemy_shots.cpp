/*
 * Exercises update_enemy_shots: each test places enemy shots and the ships, runs an update, and
 * checks which shots stay, lives, ship resets, explosions and the pixels drawn. Each update moves
 * a shot by dx and dy, steps its cell, tests it against both ships, removes it on a hit or when
 * past the play area, and draws the rest. The fixture loads an 80×8 picture for the shot sprite,
 * and add_shot inserts after the current list position.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace zv::test {
namespace {

class EnemyShots : public PlayFixture {
protected:
    // Eight-pixel cells across 80 pixels; the cell test below counts them up through 9.
    EnemyShots() { make_picture(rt, 115, 80, 8); }

    EnemyShot& add_shot(int x, int y, int dx = 0, int dy = 0)
    {
        EnemyShot& s = g.list_enemy_shots.list_insert_after_current();
        s.x = x;
        s.y = y;
        s.dx = dx;
        s.dy = dy;
        return s;
    }
};

TEST_F(EnemyShots, ShotsLeaveOnlyBeyondThePlayAreaAfterTheirMove)
{
    park_ship(g.p1);
    struct Case {
        int x, y;
        bool stays;
    } cases[] = {
        {640, 100, true}, {641, 100, false}, {0, 100, true},  {-1, 100, false},
        {300, 450, true}, {300, 451, false}, {300, 0, true},  {300, -1, false},
    };
    for (const Case& c : cases) {
        g.list_enemy_shots.list_remove_all();
        // Starting one step away, so the tested position is the one after the move.
        add_shot(c.x - 2, c.y - 1, 2, 1);
        update_enemy_shots(g);
        EXPECT_EQ(g.list_enemy_shots.list_count() == 1, c.stays) << c.x << "," << c.y;
    }
}

TEST_F(EnemyShots, TouchingEdgesHitTheShip)
{
    struct Case {
        int x, y;
        bool hits;
    } cases[] = {{174, 184, true}, {175, 160, false}, {92, 152, true}, {91, 160, false}, {100, 185, false}};
    for (const Case& c : cases) {
        g.list_enemy_shots.list_remove_all();
        g.p1.lives = 3;
        g.p1.respawn_timer = 0;
        g.p1.x = 100;
        g.p1.y = 160;
        add_shot(c.x, c.y);
        update_enemy_shots(g);
        EXPECT_EQ(g.p1.lives == 2, c.hits) << c.x << "," << c.y;
        EXPECT_EQ(g.list_enemy_shots.list_count() == 0, c.hits) << c.x << "," << c.y;
    }
}

TEST_F(EnemyShots, AHitTakesALifeSendsTheShipBackAndExplodes)
{
    g.p1.x = 300;
    g.p1.y = 200;
    add_shot(302, 205);
    update_enemy_shots(g);
    EXPECT_EQ(g.p1.lives, 2);
    // A hit sends the ship back to 100,160 with a respawn timer of 100, and the explosion is made
    // at the position it had before.
    EXPECT_EQ(g.p1.x, 100);
    EXPECT_EQ(g.p1.y, 160);
    EXPECT_EQ(g.p1.respawn_timer, 100);
    EXPECT_EQ(played(), (std::vector<long long>{4}));
    ASSERT_EQ(g.list_explosions.list_count(), 1);
    EXPECT_EQ(g.list_explosions.begin()->x, 300);
}

TEST_F(EnemyShots, OneShotTouchingBothShipsTakesALifeFromEach)
{
    g.p2.lives = 3;
    g.p1.x = g.p2.x = 300;
    g.p1.y = 200;
    g.p2.y = 215;
    // The shot touches both ships, so each loses a life and each gets an explosion; the shot is
    // removed once.
    add_shot(310, 212);
    update_enemy_shots(g);
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(g.p2.lives, 2);
    EXPECT_EQ(g.list_explosions.list_count(), 2);
    EXPECT_EQ(g.list_enemy_shots.list_count(), 0);
}

TEST_F(EnemyShots, AShotLeavingThePlayAreaStillHitsInThatUpdate)
{
    g.p1.x = 600;
    g.p1.y = 440;
    // The move takes the shot to 641, beyond the edge, yet the hit test still runs in that update.
    add_shot(638, 445, 3, 0);
    update_enemy_shots(g);
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(g.list_enemy_shots.list_count(), 0);
}

TEST_F(EnemyShots, ProtectedShipsAreNotHitAndTheShotFliesOn)
{
    for (const auto& set_state : protected_ship_states) {
        g.list_enemy_shots.list_remove_all();
        reset_player1(g);
        set_state(g.p1);
        const int lives = g.p1.lives;
        // Placed over ship 1's start, so a protected ship lets the shot stay in the list.
        add_shot(120, 165, -1, 0);
        update_enemy_shots(g);
        EXPECT_EQ(g.p1.lives, lives);
        EXPECT_EQ(g.list_enemy_shots.list_count(), 1);
    }
}

TEST_F(EnemyShots, CellsRunOneToNineThenZero)
{
    park_ship(g.p1);
    EnemyShot& s = add_shot(300, 300);
    for (int update = 1; update <= 11; ++update) {
        update_enemy_shots(g);
        // The cell steps before drawing, so the first update shows cell 1 and the tenth shows 0.
        EXPECT_EQ(s.cell, update % 10) << update;
    }
}

TEST_F(EnemyShots, RemovingTheFirstShotPassesOverTheNext)
{
    park_ship(g.p1);
    // Moving to -1 removes the first shot, and the walk passes over the next one, so it stays at
    // 200.
    add_shot(0, 100, -1, 0);
    EnemyShot& skipped = add_shot(200, 100, -1, 0);
    EnemyShot& third = add_shot(300, 100, -1, 0);
    update_enemy_shots(g);
    EXPECT_EQ(g.list_enemy_shots.list_count(), 2);
    EXPECT_EQ(skipped.x, 200);
    EXPECT_EQ(third.x, 299);
}

TEST_F(EnemyShots, AShotIsDrawnAtItsNewPositionWithItsNewCell)
{
    park_ship(g.p1);
    // Only cell 1 has a lit pixel, in its top-left corner.
    make_picture(rt, 115, 80, 8, [](int x, int y) { return x == 8 && y == 0; });
    rt.fill_back_buffer(0, 0, 0);
    // After the move to 304,298 and the step to cell 1, whose lit pixel sits at that cell's
    // top-left, that pixel lands on the screen.
    add_shot(300, 300, 4, -2);
    update_enemy_shots(g);
    EXPECT_NE(rt.back_buffer()[298 * screen_width + 304], 0);
}

}  // namespace
}  // namespace zv::test
