/*
 * Tests the boss on the play fixture. A boss is spawned either by spawn_boss or by running
 * level_timeline over its frames, then stepped with update_boss. The checks cover where each part
 * starts, when the phase changes, how long the attack lasts for a given number of parts, the darts
 * it fires, and the blast frames after the core falls.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace zv::test {
namespace {

class Boss : public PlayFixture {
protected:
    Boss() { park_ship(g.p1); }

    // Walks the enemy list from its start, so index 0 is the first enemy in list order; index must
    // be below list_count, as std::advance does no check.
    Enemy& part(int index)
    {
        auto it = g.list_enemies.begin();
        std::advance(it, index);
        return *it;
    }

    // Both ends are included, so run_timeline(12956, 12956) runs exactly one frame.
    void run_timeline(int from_frame, int to_frame)
    {
        for (int frame = from_frame; frame <= to_frame; ++frame) {
            g.frame.game_frame = frame;
            level_timeline(g);
        }
    }

    // For each listed sprite, removes the first enemy found with it, rewinding every time; so {16,
    // 17, 17} takes the head and both guns and leaves the core. A sprite that is not found removes
    // nothing.
    void remove_parts(std::initializer_list<int> sprites)
    {
        for (int sprite : sprites) {
            g.list_enemies.list_rewind();
            while (g.list_enemies.list_advance()) {
                if (g.list_enemies.current().sprite == sprite) {
                    g.list_enemies.list_remove_current();
                    break;
                }
            }
        }
    }
};

TEST_F(Boss, SpawnAppendsCoreHeadAndTwoGuns)
{
    // An enemy already in the list shows that spawning appends: the count is 5 and the parts sit
    // at list positions 1 to 4.
    Enemy& before = g.list_enemies.list_insert_after_current();
    before.sprite = 10;
    spawn_boss(g);
    ASSERT_EQ(g.list_enemies.list_count(), 5);
    struct Expected {
        int sprite, x, y, last_cell, cell_w, cell_h, fire_chance, shot_dx, shot_dy, fire_pattern, energy,
            points;
    } parts[] = {
        {15, 800, 0, 1, 150, 450, 0, 0, 0, 0, 100, 3000},
        {16, 845, 197, 12, 55, 55, 0, 0, 0, 0, 30, 350},
        {17, 805, 68, 2, 40, 40, 100, 6, 3, 2, 50, 300},
        {17, 805, 350, 2, 40, 40, 100, 6, 3, 2, 50, 300},
    };
    for (int i = 0; i < 4; ++i) {
        const Enemy& e = part(i + 1);
        const Expected& p = parts[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.sprite, p.sprite);
        EXPECT_EQ(e.x, p.x);
        EXPECT_EQ(e.y, p.y);
        EXPECT_EQ(e.speed, 0);
        // The core's starting cell is random, 0 or 1; the other parts all start on cell 1.
        if (i == 0) {
            EXPECT_GE(e.cell, 0);
            EXPECT_LE(e.cell, 1);
        } else {
            EXPECT_EQ(e.cell, 1);
        }
        EXPECT_EQ(e.last_cell, p.last_cell);
        EXPECT_EQ(e.cell_w, p.cell_w);
        EXPECT_EQ(e.cell_h, p.cell_h);
        EXPECT_EQ(e.phase_y, 120);
        EXPECT_EQ(e.amp_y, 20);
        EXPECT_EQ(e.amp_x, 0);
        EXPECT_EQ(e.fire_chance, p.fire_chance);
        EXPECT_EQ(e.shot_dx, p.shot_dx);
        EXPECT_EQ(e.shot_dy, p.shot_dy);
        EXPECT_EQ(e.fire_pattern, p.fire_pattern);
        EXPECT_EQ(e.energy, p.energy);
        EXPECT_EQ(e.points, p.points);
    }
}

TEST_F(Boss, PartsMoveLeftThenRightThenAttackAndShiftAtThePhaseChanges)
{
    run_timeline(11800, 12651);
    EXPECT_EQ(g.boss.boss_phase, 1);
    EXPECT_EQ(part(0).x, 151);
    EXPECT_EQ(part(1).x, 196);
    EXPECT_EQ(part(2).x, 156);
    EXPECT_EQ(part(3).x, 156);

    // Phase 2 begins at 12956, and the core has moved from 151 to 456 by then.
    run_timeline(12652, 12955);
    EXPECT_EQ(g.boss.boss_phase, 1);
    run_timeline(12956, 12956);
    EXPECT_EQ(g.boss.boss_phase, 2);
    EXPECT_EQ(part(0).x, 456);
    EXPECT_EQ(part(1).x, 500);

    run_timeline(12957, 14205);
    EXPECT_EQ(g.boss.boss_phase, 2);
    // 14206 is 1250 frames after 12956: the full attack with all four parts.
    run_timeline(14206, 14206);
    EXPECT_EQ(g.boss.boss_phase, 0);
    EXPECT_EQ(g.boss.boss_attack_frames, 0);
    std::vector<int> parts_x;
    for (const Enemy& e : g.list_enemies)
        if (e.sprite >= 15 && e.sprite <= 17)
            parts_x.push_back(e.x);
    // At spawn the head sits 45 and the guns 5 right of the core; after the attack they sit 43 and
    // 3 right.
    EXPECT_EQ(parts_x, (std::vector<int>{456, 499, 459, 459}));
    EXPECT_EQ(g.first_boss_defeated, 0);
}

TEST_F(Boss, TheAttackCountsPartVisitsSoItLastsLongerWithFewerParts)
{
    struct Case {
        std::initializer_list<int> removed;
        int frames;
    } cases[] = {{{}, 1250}, {{16, 17}, 2500}, {{16, 17, 17}, 5000}};
    for (const Case& c : cases) {
        g.list_enemies.list_remove_all();
        spawn_boss(g);
        remove_parts(c.removed);
        // Reset for each case, so no counter carries over from the previous one.
        g.boss = BossState{};
        g.boss.boss_phase = 2;
        for (int frame = 1; frame < c.frames; ++frame)
            update_boss(g);
        EXPECT_EQ(g.boss.boss_phase, 2) << c.frames;
        update_boss(g);
        EXPECT_EQ(g.boss.boss_phase, 0) << c.frames;
    }
}

// Each part rolls one in 201 per attack visit; a dart starts up to 270 below the part's
// reference point (20 below its top).
TEST_F(Boss, AttackingPartsLaunchDartsWorthNothing)
{
    spawn_boss(g);
    g.boss.boss_phase = 2;
    // 10050 frames × 4 parts gives 40200 visits, and at 1 in 201 that is 200 darts; the bounds
    // below accept 151 to 249.
    const int frames = 10050;  // 40200 visits of the four parts: 200 darts expected
    for (int frame = 0; frame < frames; ++frame) {
        update_boss(g);
        // Zeroing the counter every frame keeps phase 2 from ending after its 5000 visits.
        g.boss.boss_attack_frames = 0;  // the attack goes on
    }
    int part_y = 0;
    int part_x = 0;
    std::vector<int> below_reference, cells;
    for (const Enemy& e : g.list_enemies) {
        // Darts follow their part in list order, so the last non-dart seen is the one that
        // launched the dart.
        if (e.sprite != 14) {
            part_x = e.x;
            part_y = e.y;
            continue;
        }
        // Right after the part that launched it, or after a younger dart of that part.
        EXPECT_EQ(e.x, part_x);
        below_reference.push_back(e.y - (part_y + 20));
        cells.push_back(e.cell);
        EXPECT_EQ(e.speed, 8);
        EXPECT_EQ(e.energy, 1);
        EXPECT_EQ(e.points, 0);
        EXPECT_EQ(e.last_cell, 3);
        EXPECT_EQ(e.cell_w, 64);
        EXPECT_EQ(e.cell_h, 15);
    }
    const auto darts = static_cast<int>(below_reference.size());
    EXPECT_GT(darts, 150);
    EXPECT_LT(darts, 250);
    EXPECT_TRUE(spans_range(below_reference, 0, 270));
    EXPECT_TRUE(spans_range(cells, 0, 3));
}

TEST_F(Boss, TheCoreStartsOnEitherOfItsCells)
{
    std::vector<int> cells;
    // 40 spawns, so that both starting cells show up.
    for (int i = 0; i < 40; ++i) {
        g.list_enemies.list_remove_all();
        spawn_boss(g);
        cells.push_back(part(0).cell);
    }
    EXPECT_TRUE(spans_range(cells, 0, 1));
}

TEST_F(Boss, DestroyingTheCoreBeatsTheBossInThatFrameWhateverPartsRemain)
{
    g.p1.lives = 3;
    make_picture(rt, 15, 300, 450);
    run_timeline(11800, 12010);
    Enemy& core = part(0);
    core.energy = 1;
    PlayerShot& shot = g.list_player_shots.list_insert_after_current();
    // The shot lands 20 right of the core's x and 100 below its y, inside its 150 × 450 cell; with
    // the core's energy at 1, one hit destroys it.
    shot.x = core.x + 20;
    shot.y = core.y + 100;
    shot.owner = 1;
    shot.damage = 1;
    shot.cell_w = 8;
    played();
    g.list_debris.list_remove_all();
    g.list_explosions.list_remove_all();
    g.list_enemy_shots.list_remove_all();
    // One enemy shot in flight, to show it survives the boss.
    g.list_enemy_shots.list_insert_after_current().x = 300;

    run_timeline(12011, 12011);
    EXPECT_EQ(g.list_enemy_shots.list_count(), 1);  // shots in flight outlive the boss
    EXPECT_EQ(g.first_boss_defeated, 1);
    EXPECT_EQ(g.list_enemies.list_count(), 0);
    // 3000 is the core's own points; the head's 350 and the guns' 300 each are never added.
    EXPECT_EQ(g.p1.score, 3000);  // the other parts vanish unscored
    // The kill's own debris and explosion, then the first blast frame.
    EXPECT_EQ(g.list_debris.list_count(), 6 + 10);
    EXPECT_EQ(g.list_explosions.list_count(), 1 + 5);
    EXPECT_EQ(played(), (std::vector<long long>{9, 4, 4}));
    EXPECT_EQ(g.boss.boss_explosion_count, 1);
}

TEST_F(Boss, FiftyBlastFramesAroundTheLastPartsPosition)
{
    spawn_boss(g);
    remove_parts({16, 17, 17});
    g.boss.boss_phase = 2;
    // One phase-2 update while only the core remains, to read the position the blast centres on.
    update_boss(g);
    const int ref_x = part(0).x;
    const int ref_y = part(0).y + 20;
    remove_parts({15});
    g.list_debris.list_remove_all();
    g.list_explosions.list_remove_all();
    played();
    for (int frame = 1; frame <= 60; ++frame)
        update_boss(g);
    // Exactly 50 blast frames out of 60 updates, each adding 10 debris, 5 explosions and one
    // sound: 500, 250 and 50.
    EXPECT_EQ(g.boss.boss_explosion_count, 50);
    EXPECT_EQ(g.list_debris.list_count(), 500);
    EXPECT_EQ(g.list_explosions.list_count(), 250);
    EXPECT_EQ(played().size(), 50u);
    for (const Debris& d : g.list_debris) {
        EXPECT_EQ(d.row, 0);
        EXPECT_GE(d.x, ref_x);
        // Debris stays within the core's 150-pixel width and explosions within its 450-pixel
        // height below ref_y.
        EXPECT_LE(d.x, ref_x + 150);
        EXPECT_GE(d.y, 40);
        EXPECT_LE(d.y, 490);
    }
    for (const Explosion& e : g.list_explosions) {
        EXPECT_EQ(e.kind, 0);
        EXPECT_GE(e.y, ref_y);
        EXPECT_LE(e.y, ref_y + 450);
    }
    EXPECT_EQ(g.first_boss_defeated, 1);
}

TEST_F(Boss, HeadAndGunsGoneIsNotAWin)
{
    spawn_boss(g);
    // With the core still present the boss is not beaten: it stays alone in the list and makes no
    // debris.
    remove_parts({16, 17, 17});
    update_boss(g);
    EXPECT_EQ(g.first_boss_defeated, 0);
    EXPECT_EQ(g.list_enemies.list_count(), 1);
    EXPECT_EQ(g.list_debris.list_count(), 0);
}

TEST_F(Boss, OnceBeatenEveryEnemyIsClearedEachFrame)
{
    spawn_boss(g);
    remove_parts({15});
    update_boss(g);
    EXPECT_EQ(g.first_boss_defeated, 1);
    // A screenshot notice made afterwards lasts until the next boss update.
    Enemy& notice = g.list_enemies.list_insert_after_current();
    notice.sprite = 95;
    notice.x = 250;
    notice.energy = 5000;
    update_boss(g);
    EXPECT_EQ(g.list_enemies.list_count(), 0);
}

}  // namespace
}  // namespace zv::test
