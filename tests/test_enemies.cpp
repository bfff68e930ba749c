/*
 * Exercises update_enemies on the fixture's game: each test builds enemies, player shots or
 * power-ups in the game lists, runs one or more updates, then checks scores, lives, list contents,
 * samples played, explosions and pixels drawn. The Enemies fixture loads a 40×40 picture for the
 * enemy sprite and offers builders that insert records after the current list position. EnemyFire
 * adds a helper that updates until the first enemy shot appears, and Ramming reuses the fixture
 * with enemies placed over the first ship. played() drains the samples recorded so far, so each
 * check sees only what happened since the last call.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "play_fixture.h"

namespace zv::test {
namespace {

constexpr int enemy_sprite = 10;

class Enemies : public PlayFixture {
protected:
    // Every enemy added by add_enemy uses this picture, so the cell size set below matches the
    // whole picture unless a test loads a wider one.
    Enemies() { make_picture(rt, enemy_sprite, 40, 40); }

    // Inserts after the list's current position and returns a reference into the list, so tests
    // can change further fields before updating.
    Enemy& add_enemy(int x, int y, int energy = 3, int points = 55)
    {
        Enemy& e = g.list_enemies.list_insert_after_current();
        e.sprite = enemy_sprite;
        e.x = x;
        e.y = y;
        e.cell_w = 40;
        e.cell_h = 40;
        e.energy = energy;
        e.points = points;
        return e;
    }

    // The sprite number is fixed; hit tests use the missile shape, not this picture, as a later
    // test shows.
    PlayerShot& add_shot(int x, int y, int owner, int damage = 1, int cell_w = 8)
    {
        PlayerShot& s = g.list_player_shots.list_insert_after_current();
        s.x = x;
        s.y = y;
        s.owner = owner;
        s.damage = damage;
        s.cell_w = cell_w;
        s.sprite = 4;
        return s;
    }

    // Packs each explosion's position into one number as x * 10000 + y so a whole list compares in
    // one expectation; this holds only for y between 0 and 9999.
    std::vector<std::pair<int, int>> explosions()
    {
        std::vector<std::pair<int, int>> out;
        for (const Explosion& e : g.list_explosions)
            out.emplace_back(e.kind, e.x * 10000 + e.y);
        return out;
    }
};

TEST_F(Enemies, KillCreditsThePointsToTheShotsOwnerAndPlaysHitThenExplosion)
{
    // Runs the kill once per owner, clearing scores and the effect lists first; played() already
    // drains its samples on each call.
    for (int owner : {1, 2}) {
        SCOPED_TRACE(owner);
        g.p1.score = g.p2.score = 0;
        g.list_sparks.list_remove_all();
        g.list_debris.list_remove_all();
        g.list_explosions.list_remove_all();
        // One energy and one point of damage, so the single hit kills.
        add_enemy(300, 100, 1, 55);
        add_shot(290, 110, owner, 1, 8);
        update_enemies(g);

        EXPECT_EQ(g.list_enemies.list_count(), 0);
        EXPECT_EQ(g.list_player_shots.list_count(), 0);
        EXPECT_EQ(owner == 1 ? g.p1.score : g.p2.score, 55);
        EXPECT_EQ(owner == 1 ? g.p2.score : g.p1.score, 0);
        // The two sample codes are expected in this order.
        EXPECT_EQ(played(), (std::vector<long long>{9, 4}));
        EXPECT_EQ(g.list_sparks.list_count(), 21);
        EXPECT_EQ(g.list_debris.list_count(), 6);
        // One big explosion at the shot, pulled back by half its cell width.
        ASSERT_EQ(g.list_explosions.list_count(), 1);
        const Explosion& ex = *g.list_explosions.begin();
        EXPECT_EQ(ex.kind, 0);
        // Pulled back by half of the shot's cell width of 8: 290 - 4 = 286 and 110 - 4 = 106.
        EXPECT_EQ(ex.x, 286);
        EXPECT_EQ(ex.y, 106);
        // Every spark starts at the same point with a random velocity in the checked ranges and a
        // colour whose channels sum to 765.
        for (const Spark& s : g.list_sparks) {
            EXPECT_EQ(s.x, 322);
            EXPECT_EQ(s.y, 110);
            EXPECT_GE(s.dx, -3);
            EXPECT_LE(s.dx, 3);
            EXPECT_GE(s.dy, -11);
            EXPECT_LE(s.dy, -1);
            EXPECT_EQ(s.red + s.green + s.blue, 3 * 255);
        }
        for (const Debris& d : g.list_debris) {
            EXPECT_EQ(d.x, 322);
            EXPECT_GE(d.row, 0);
            EXPECT_LE(d.row, 2);
            EXPECT_GE(d.cell_x, 0);
            EXPECT_LE(d.cell_x, 19);
        }
    }
}

TEST_F(Enemies, SurvivingEnemyTakesTheDamageAndASmallExplosionAndTheShotStillGoes)
{
    // Five energy and three damage leave two, so the enemy survives and gives no points.
    Enemy& e = add_enemy(300, 100, 5, 55);
    add_shot(290, 110, 1, 3, 30);
    update_enemies(g);
    EXPECT_EQ(e.energy, 2);
    EXPECT_EQ(g.list_enemies.list_count(), 1);
    EXPECT_EQ(g.list_player_shots.list_count(), 0);
    EXPECT_EQ(g.p1.score, 0);
    EXPECT_EQ(played(), (std::vector<long long>{9}));
    // The small explosion (kind 1) is pulled back by half of the 30-wide cell: 290 - 15 = 275 and
    // 110 - 15 = 95.
    EXPECT_EQ(explosions(), (std::vector<std::pair<int, int>>{{1, 275 * 10000 + 95}}));
    EXPECT_EQ(g.list_debris.list_count(), 0);
}

TEST_F(Enemies, EveryShotOfOneWalkKillsAnEnemyWithoutEnergyAgain)
{
    // Both shots that touch this one-energy enemy count a kill in the same update, so each owner
    // gets the 100 points, the samples and six debris pieces, yet the enemy leaves the list only
    // once.
    add_enemy(300, 100, 1, 100);
    Enemy& other = add_enemy(500, 300, 3, 55);
    // Not the first shot in the list: removing the first would pass over the one after it.
    add_shot(20, 20, 1);
    add_shot(290, 110, 1);
    add_shot(295, 120, 2);
    update_enemies(g);
    EXPECT_EQ(g.p1.score, 100);
    EXPECT_EQ(g.p2.score, 100);
    EXPECT_EQ(played(), (std::vector<long long>{9, 4, 9, 4}));
    EXPECT_EQ(g.list_debris.list_count(), 12);
    // The shot at 20,20 touches nothing and is the only one left.
    EXPECT_EQ(g.list_player_shots.list_count(), 1);
    // Removed once: the other enemy is still there.
    ASSERT_EQ(g.list_enemies.list_count(), 1);
    EXPECT_EQ(&*g.list_enemies.begin(), &other);
}

// The kill of one enemy is not carried into the update of the next.
TEST_F(Enemies, AKilledEnemyTakesNoOtherWithIt)
{
    // A kill of the middle enemy removes it alone, and the others keep their order.
    Enemy& before = add_enemy(500, 300);
    add_enemy(300, 100, 1);
    Enemy& after = add_enemy(500, 400);
    add_shot(290, 110, 1);
    update_enemies(g);
    std::vector<const Enemy*> left;
    for (const Enemy& e : g.list_enemies)
        left.push_back(&e);
    EXPECT_EQ(left, (std::vector<const Enemy*>{&before, &after}));
    EXPECT_EQ(g.p1.score, 55);
}

TEST_F(Enemies, AHitOnTheFirstShotPassesOverTheShotAfterIt)
{
    // Both shots touch the enemy, but after the first is removed the walk passes over the second,
    // so each update costs one energy.
    Enemy& e = add_enemy(300, 100, 5);
    add_shot(290, 110, 1);
    add_shot(295, 120, 1);
    update_enemies(g);
    EXPECT_EQ(e.energy, 4);
    EXPECT_EQ(g.list_player_shots.list_count(), 1);
    update_enemies(g);
    EXPECT_EQ(e.energy, 3);
}

TEST_F(Enemies, ShotsAreTestedPixelByPixelWithTheMissileShape)
{
    // Only the right half of the enemy is solid.
    make_picture(rt, enemy_sprite, 40, 40, [](int x, int) { return x >= 20; });
    Enemy& e = add_enemy(300, 100, 5);
    // The missile shape (30 wide) from x 265 reaches 295, wholly in the black half.
    add_shot(265, 110, 1);
    update_enemies(g);
    EXPECT_EQ(e.energy, 5);
    EXPECT_EQ(g.list_player_shots.list_count(), 1);

    // A plain 8-pixel shot at 291 is 29 px short of the solid half by its own picture, but
    // the 30-wide missile shape placed there reaches it.
    g.list_player_shots.list_remove_all();
    // 291 + 30 = 321 reaches the solid column at 320.
    add_shot(291, 110, 1);
    update_enemies(g);
    EXPECT_EQ(e.energy, 4);
}

TEST_F(Enemies, TheShotShapeIsTheWholeMissilePictureWhileNoMissileWasDrawn)
{
    // Loads the missile picture at 60 wide; hit tests then use its full width.
    make_picture(rt, 2, 60, 10);  // as the game set-up loads it: unclipped
    Enemy& e = add_enemy(300, 100, 5);
    add_shot(250, 110, 1);  // 60 wide reaches 310; a 30-wide cell would stop at 280
    update_enemies(g);
    EXPECT_EQ(e.energy, 4);
}

TEST_F(Enemies, RemovingTheFirstRecordPassesOverTheNextOne)
{
    // Moving 2 left takes it to -351, past the edge, so it is removed before drawing or testing.
    Enemy& leaving = add_enemy(-349, 100);
    leaving.speed = 2;  // to -351: gone before it is drawn or tested
    Enemy& skipped = add_enemy(200, 100);
    skipped.speed = 1;
    Enemy& third = add_enemy(400, 100);
    third.speed = 1;
    update_enemies(g);
    ASSERT_EQ(g.list_enemies.list_count(), 2);
    // Removing the first record makes this update pass over the next one, so it does not move,
    // while the third moves by its speed.
    EXPECT_EQ(skipped.x, 200);
    EXPECT_EQ(third.x, 399);
}

TEST_F(Enemies, OnlyTheLeftEdgeRemovesAnEnemy)
{
    // Only an x below -350 after the move removes an enemy; no other edge or any height does.
    struct Case {
        int x, y, speed;
        bool stays;
    } cases[] = {
        {-349, 100, 1, true},    // -350
        {-350, 100, 1, false},   // -351
        {2000, 100, -5, true},   // far right
        {100, -900, 0, true},    // above
        {100, 5000, 0, true},    // below
    };
    for (const Case& c : cases) {
        g.list_enemies.list_remove_all();
        add_enemy(c.x, c.y).speed = c.speed;
        update_enemies(g);
        EXPECT_EQ(g.list_enemies.list_count() == 1, c.stays) << c.x << "," << c.y;
    }
}

TEST_F(Enemies, ADelayOfNStartsItsActionInUpdateN)
{
    for (int delay : {0, 1, 4}) {
        SCOPED_TRACE(delay);
        g.list_enemies.list_remove_all();
        Enemy& e = add_enemy(300, 300);
        e.climb = 2;
        e.rise_delay = delay;
        e.wobble_delay = delay;
        e.amp_y = 30;
        e.phase_y = 30;
        // Delays 0 and 1 both start in the first update; delay n starts in update n.
        const int first_update = delay == 0 ? 1 : delay;
        for (int update = 1; update <= first_update; ++update) {
            update_enemies(g);
            const bool started = update == first_update;
            // climb 2 lowers y by two and the wobble phase advances by three in the starting
            // update.
            EXPECT_EQ(e.y, started ? 298 : 300) << update;
            EXPECT_EQ(e.phase_y, started ? 33 : 30) << update;
        }
    }
}

TEST_F(Enemies, WobbleOffsetsAreRoundedSines)
{
    struct Case {
        // wobble_x and wobble_y are the offsets of the last updated enemy, kept in g.enemies; the
        // stored x and y stay unchanged.
        int phase_x, amp_x, phase_y, amp_y, wobble_x, wobble_y;
    } cases[] = {
        {0, 0, 0, 30, 0, 0},
        {0, 0, 30, 30, 0, 14},
        {0, 0, 90, 30, 0, 30},
        {300, 120, 0, 0, -115, 0},
    };
    for (const Case& c : cases) {
        g.list_enemies.list_remove_all();
        Enemy& e = add_enemy(300, 300);
        e.phase_x = c.phase_x;
        e.amp_x = c.amp_x;
        e.phase_y = c.phase_y;
        e.amp_y = c.amp_y;
        update_enemies(g);
        EXPECT_EQ(g.enemies.wobble_x, c.wobble_x);
        EXPECT_EQ(g.enemies.wobble_y, c.wobble_y);
        // A wobble without amplitude keeps its phase.
        EXPECT_EQ(e.phase_x, c.phase_x + (c.amp_x != 0 ? 3 : 0));
        EXPECT_EQ(e.phase_y, c.phase_y + (c.amp_y != 0 ? 3 : 0));
        EXPECT_EQ(e.x, 300);
        EXPECT_EQ(e.y, 300);
    }
}

TEST_F(Enemies, TheEnemyIsDrawnKeyedAtItsWobbledPositionWithItsCell)
{
    // Cell 1 of a two-cell picture is solid only in its top-left pixel.
    make_picture(rt, enemy_sprite, 80, 40, [](int x, int y) { return x == 40 && y == 0; });
    rt.fill_back_buffer(0, 0, 0);
    Enemy& e = add_enemy(300, 300);
    e.cell = 1;
    e.last_cell = 1;
    e.amp_y = 30;
    // Phase 90 with amplitude 30 gives a wobble of 30, so the lit pixel lands at 300,330 and
    // nothing is drawn at the stored position.
    e.phase_y = 90;
    update_enemies(g);
    EXPECT_NE(rt.back_buffer()[330 * screen_width + 300], 0);
    EXPECT_EQ(rt.back_buffer()[300 * screen_width + 300], 0);
}

class EnemyFire : public Enemies {
protected:
    // Updates until the enemy fires; the shots it added.
    std::vector<EnemyShot> fire_some(int max_updates = 200)
    {
        // Stops at the first update that adds any enemy shot, or after max_updates; records copies
        // the shots out of the list.
        for (int i = 0; i < max_updates && g.list_enemy_shots.list_count() == 0; ++i)
            update_enemies(g);
        return records(g.list_enemy_shots);
    }
};

TEST_F(EnemyFire, PatternsAddTheirShotsAtTheDrawnPosition)
{
    struct Case {
        int pattern;
        long long sample;
        std::vector<std::pair<int, int>> shots;
    } cases[] = {
        {0, 5, {{-6, 2}}},
        {1, 6, {{-6, 0}, {6, 0}, {0, 2}, {0, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        g.list_enemies.list_remove_all();
        g.list_enemy_shots.list_remove_all();
        // Drains earlier samples so the fire sample is the only one checked below.
        played();
        Enemy& e = add_enemy(300, 200);
        e.fire_chance = 1;
        e.fire_pattern = c.pattern;
        e.shot_dx = -6;
        e.shot_dy = 2;
        e.amp_y = 30;
        e.phase_y = 90;
        const std::vector<EnemyShot> shots = fire_some();
        ASSERT_EQ(shots.size(), c.shots.size());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].dx, c.shots[i].first);
            EXPECT_EQ(shots[i].dy, c.shots[i].second);
            EXPECT_EQ(shots[i].x, 300);
            // Shots start at the drawn position: x has no wobble here, y has the phase-90 wobble.
            EXPECT_EQ(shots[i].y, 200 + g.enemies.wobble_y);
            EXPECT_EQ(shots[i].cell, 0);
        }
        EXPECT_EQ(played(), std::vector<long long>{c.sample});
    }
}

TEST_F(EnemyFire, PatternTwoFiresDownLeftUpLeftOrLeft)
{
    Enemy& e = add_enemy(300, 200);
    e.fire_chance = 1;
    e.fire_pattern = 2;
    e.shot_dx = 6;
    e.shot_dy = 3;
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 400; ++i)
        update_enemies(g);
    for (const EnemyShot& s : g.list_enemy_shots)
        seen.insert({s.dx, s.dy});
    // Whatever the sign of shot_dx, pattern 2 always fires left, in one of three directions chosen
    // at random.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{-6, 3}, {-6, -3}, {-6, 0}}));
}

// The split's edges: q 100 still goes down-left and 200 still up-left. The generator is
// seeded so that the enemy's fire roll is 0 and the split's roll is q.
TEST_F(EnemyFire, PatternTwoSplitsAfterOneHundredAndAfterTwoHundred)
{
    // Searches seeds until the first draw, random_upto(1), is 0 and the second, random_upto(300),
    // equals q; re-seeding with that seed makes the update make the same two draws.
    const auto seed_rolling = [&](int q) {
        for (std::uint32_t seed = 1;; ++seed) {
            rt.random_seed(seed);
            if (rt.random_upto(1) == 0 && rt.random_upto(300) == q)
                return seed;
        }
    };
    struct Case {
        int q;
        std::pair<int, int> shot;
    } cases[] = {{0, {-6, 3}},    {100, {-6, 3}},  {101, {-6, -3}},
                 {200, {-6, -3}}, {201, {-6, 0}},  {300, {-6, 0}}};
    for (const Case& c : cases) {
        g.list_enemies.list_remove_all();
        g.list_enemy_shots.list_remove_all();
        Enemy& e = add_enemy(300, 200);
        e.fire_chance = 1;
        e.fire_pattern = 2;
        e.shot_dx = 6;
        e.shot_dy = 3;
        rt.random_seed(seed_rolling(c.q));
        update_enemies(g);
        ASSERT_EQ(g.list_enemy_shots.list_count(), 1) << c.q;
        const EnemyShot& shot = *g.list_enemy_shots.begin();
        EXPECT_EQ(std::pair(shot.dx, shot.dy), c.shot) << c.q;
    }
}

TEST_F(EnemyFire, NoShotsBeforeTheFireDelayOrFromOffTheRightOrWithAnUnknownPattern)
{
    struct Case {
        int x, fire_delay, pattern, chance;
        bool fires;
    } cases[] = {
        {639, 0, 0, 1, true},
        {640, 0, 0, 1, false},    // the stored x counts, not the drawn one
        {300, 0, 7, 1, false},
        {300, 0, 0, 0, false},    // chance 0: never
        {300, 300, 0, 1, false},  // delay not yet run out in 200 updates
    };
    for (const Case& c : cases) {
        g.list_enemies.list_remove_all();
        g.list_enemy_shots.list_remove_all();
        Enemy& e = add_enemy(c.x, 200);
        e.amp_x = 120;
        e.phase_x = 300;  // drawn well left of x
        e.fire_delay = c.fire_delay;
        e.fire_pattern = c.pattern;
        e.fire_chance = c.chance;
        const bool fired = !fire_some().empty();
        EXPECT_EQ(fired, c.fires) << c.x << " " << c.pattern << " " << c.fire_delay;
    }
}

TEST_F(EnemyFire, FireChanceIsOneInChancePlusOne)
{
    Enemy& e = add_enemy(300, 200);
    e.fire_chance = 1;
    e.shot_dx = -1;
    const int updates = 2000;
    for (int i = 0; i < updates; ++i)
        update_enemies(g);
    const int shots = g.list_enemy_shots.list_count();
    // Chance 1 means a shot in about half the updates, so 2000 updates should give between 800 and
    // 1200.
    EXPECT_GT(shots, updates * 4 / 10);
    EXPECT_LT(shots, updates * 6 / 10);
}

class Ramming : public Enemies {};

TEST_F(Ramming, AShipTouchingAnEnemyLosesALifeAndTheEnemyOneEnergy)
{
    // The enemy at 150,150 overlaps the first ship at its start of 100,160.
    Enemy& e = add_enemy(150, 150, 3, 55);
    update_enemies(g);
    EXPECT_EQ(g.p1.lives, 2);
    // The ship loses a life and gets a respawn timer of 100, and ramming gives no points even
    // though the enemy loses energy.
    EXPECT_EQ(g.p1.respawn_timer, 100);
    EXPECT_EQ(e.energy, 2);
    EXPECT_EQ(g.p1.score, 0);
    // The ship's explosion, then the enemy's.
    EXPECT_EQ(explosions(), (std::vector<std::pair<int, int>>{{0, 100 * 10000 + 160}, {0, 150 * 10000 + 150}}));
}

TEST_F(Ramming, BothShipsRamTheSameEnemyInOneUpdate)
{
    g.p2.lives = 3;
    g.p2.y = 170;
    Enemy& e = add_enemy(150, 150, 5);
    // Each ship that touches the enemy costs it one energy in the same update: five becomes three,
    // with an explosion for each ship and each hit.
    update_enemies(g);
    EXPECT_EQ(g.p1.lives, 2);
    EXPECT_EQ(g.p2.lives, 2);
    EXPECT_EQ(g.p2.y, 250);
    EXPECT_EQ(e.energy, 3);
    EXPECT_EQ(g.list_explosions.list_count(), 4);
}

TEST_F(Ramming, ShieldedRespawningOrOutShipsPassThroughHarmlessly)
{
    // Each protected ship state lets the ship pass through with no life lost, no energy taken and
    // no explosion.
    for (const auto& set_state : protected_ship_states) {
        g.list_enemies.list_remove_all();
        reset_player1(g);
        set_state(g.p1);
        const int lives = g.p1.lives;
        Enemy& e = add_enemy(150, 150, 3);
        update_enemies(g);
        EXPECT_EQ(g.p1.lives, lives);
        EXPECT_EQ(e.energy, 3);
        EXPECT_EQ(g.list_explosions.list_count(), 0);
    }
}

TEST_F(Ramming, AnEnemyRammedToZeroGoesWithoutDebrisOrPointsUnlessAShotAlsoTouchesIt)
{
    // Rammed from one energy to zero, the enemy leaves the list with no debris and no score.
    add_enemy(150, 150, 1, 300);
    update_enemies(g);
    EXPECT_EQ(g.list_enemies.list_count(), 0);
    EXPECT_EQ(g.list_debris.list_count(), 0);
    EXPECT_EQ(g.p1.score, 0);

    // Brings ship 1 back to its start so it rams again, while a shot of owner 2 also touches the
    // enemy; that shot's kill adds the debris and credits its owner.
    g.p1.respawn_timer = 0;
    g.p1.x = 100;
    g.p1.y = 160;
    add_enemy(150, 150, 1, 300);
    add_shot(160, 170, 2);
    update_enemies(g);
    EXPECT_EQ(g.list_enemies.list_count(), 0);
    EXPECT_EQ(g.list_debris.list_count(), 6);
    EXPECT_EQ(g.p2.score, 300);
}

TEST_F(Enemies, ScreenshotNoticeDriftsAbsorbsShotsAndLeavesInItsSix_hundred_and_firstUpdate)
{
    make_picture(rt, 95, 228, 40);
    Enemy& n = g.list_enemies.list_insert_after_current();
    n.sprite = 95;
    n.x = 250;
    n.y = 460;
    n.speed = 1;
    n.cell_w = 228;
    n.cell_h = 20;
    n.energy = 5000;
    // Two damage leaves 4998 energy; the shot is removed and plays one sample.
    add_shot(300, 465, 1, 2);
    update_enemies(g);
    EXPECT_EQ(n.energy, 4998);
    EXPECT_EQ(g.list_player_shots.list_count(), 0);
    EXPECT_EQ(played(), (std::vector<long long>{9}));
    for (int update = 2; update <= 600; ++update)
        update_enemies(g);
    EXPECT_EQ(g.list_enemies.list_count(), 1);
    // From x 250 at speed 1, 600 updates reach -350, still on the list; the next update reaches
    // -351 and removes it.
    EXPECT_EQ(n.x, -350);
    update_enemies(g);
    EXPECT_EQ(g.list_enemies.list_count(), 0);
    // It never fires.
    EXPECT_TRUE(g.list_enemy_shots.list_count() == 0);
}

TEST_F(Enemies, CellsOfEnemiesAndPowerUpsStepEveryFifthCallEvenWithoutEnemies)
{
    PowerUp& orb = g.list_powerups.list_insert_after_current();
    orb.cell = 6;
    orb.last_cell = 7;
    orb.x = 5000;
    // The tick counts calls to update_enemies; on every fifth call it returns to zero and all
    // cells step forward.
    g.enemies.enemy_anim_tick = 0;
    for (int call = 1; call <= 4; ++call)
        update_enemies(g);
    EXPECT_EQ(orb.cell, 6);
    update_enemies(g);
    // The cell steps from 6 to 7 even with no enemy on the list.
    EXPECT_EQ(orb.cell, 7);
    EXPECT_EQ(g.enemies.enemy_anim_tick, 0);

    Enemy& e = add_enemy(5000, 100);
    e.cell = 1;
    e.last_cell = 1;
    for (int call = 1; call <= 5; ++call)
        update_enemies(g);
    // A cell at its last_cell goes back to 0 on the step; the orb, at 7 with last_cell 7, wraps
    // too.
    EXPECT_EQ(e.cell, 0);
    EXPECT_EQ(orb.cell, 0);
}

}  // namespace
}  // namespace zv::test
