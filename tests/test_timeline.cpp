/*
 * Checks the level timeline and the wave spawners. The Timeline fixture runs level_timeline for
 * one frame number at a time on emptied enemy and power-up lists. It turns what appeared, and the
 * sound calls made, into a short text, so a whole script of spawn frames can be compared in one
 * go. Other tests place enemies by hand to see when the timeline moves them and where new waves
 * are appended, and one test runs the full game loop. The Waves fixture calls each spawner
 * directly with a chosen wave_count and wave_x, then checks the fixed fields, the start positions
 * and the random ranges of the enemies it stores.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "play_fixture.h"
#include "play_rig.h"

namespace zv::test {
namespace {

class Timeline : public PlayFixture {
protected:
    Timeline() { g.sound.music_module = 77; }

    // Runs one frame of the timeline on emptied lists; what it added, as text.
    std::string run_frame(int frame)
    {
        // Emptying both lists and the sound log first means the text shows only what this frame
        // added, not what earlier frames left behind.
        g.list_enemies.list_remove_all();
        g.list_powerups.list_remove_all();
        rt.sound().clear_calls();
        g.frame.game_frame = frame;
        level_timeline(g);
        std::string out;
        // A std::map sorts by sprite, so the text reads in ascending sprite order whatever order
        // the spawner used. For example, "2x21 2x22 " means two enemies of sprite 21 and two of
        // sprite 22.
        std::map<int, int> sprites;
        for (const Enemy& e : g.list_enemies)
            sprites[e.sprite] += 1;
        for (auto [sprite, count] : sprites)
            out += std::to_string(count) + "x" + std::to_string(sprite) + " ";
        for (const PowerUp& p : g.list_powerups)
            out += "orb" + std::to_string(p.weapon_type) + "@" + std::to_string(p.x) + ","
                   + std::to_string(p.y) + " ";
        for (const SoundCall& call : rt.sound().calls()) {
            if (call.operation == "play")
                out += "sample" + std::to_string(call.arguments.at(0)) + " ";
            // Only argument 1 of a music_set_order call is reported, as "music" followed by its
            // value.
            if (call.operation == "music_set_order")
                out += "music" + std::to_string(call.arguments.at(1)) + " ";
        }
        return out;
    }
};

TEST_F(Timeline, EveryEntryFiresAtItsFrameAndNoOther)
{
    const std::map<int, std::string> script = {
        {300, "11x10 "},   {1500, "16x10 "},  {2200, "orb4@700,200 "}, {2700, "6x12 "},
        {2900, "2x20 "},   {3300, "2x20 "},   {3400, "6x12 "},  {4100, "6x12 "},
        {4500, "11x10 "},  {4550, "orb1@700,200 "}, {5400, "11x18 "}, {6000, "11x18 "},
        {6100, "2x21 2x22 "}, {6360, "2x21 2x22 "}, {6700, "6x13 "}, {6950, "2x20 "},
        {7000, "orb4@700,200 "}, {7200, "2x20 "}, {7500, "4x20 "}, {7700, "6x12 "},
        {7850, "orb2@700,250 "}, {8400, "6x12 "}, {9100, "11x18 "}, {9150, "3x21 3x22 "},
        {9300, "3x21 3x22 "}, {10000, "21x14 "}, {10100, "orb3@700,250 "}, {10500, "sample11 "},
        {10600, "1x19 "}, {10700, "15x23 "}, {10800, "15x23 "}, {10900, "15x23 "},
        {11350, "2x20 "}, {11400, "21x14 "}, {11410, "3x20 "}, {11490, "3x20 "},
        {11750, "21x14 "}, {11800, "1x15 1x16 2x17 "}, {11810, "music24 "},
    };
    std::map<int, std::string> seen;
    // Every frame from 0 to 12000 is run and only frames that added something are kept. The map
    // comparison therefore fails on a missing entry, on wrong contents, and on a spawn in any
    // frame that the script does not list.
    for (int frame = 0; frame <= 12000; ++frame) {
        const std::string added = run_frame(frame);
        if (!added.empty())
            seen[frame] = added;
    }
    EXPECT_EQ(seen, script);
}

TEST_F(Timeline, TheThreeSwarmsStartOnTheirOwnPoints)
{
    // The swarms at frames 10700, 10800 and 10900 must each put all 15 members on one start point:
    // x 200, 400 and 600 respectively, each at y 250.
    for (const auto& [frame, x] : {std::pair{10700, 200}, {10800, 400}, {10900, 600}}) {
        run_frame(frame);
        ASSERT_EQ(g.list_enemies.list_count(), 15) << frame;
        for (const Enemy& e : g.list_enemies)
            EXPECT_EQ(std::pair(e.x, e.y), std::pair(x, 250)) << frame;
    }
}

TEST_F(Timeline, EnemiesStartMovingInFrame401AndTheBossInFrame12001)
{
    // A sprite-10 enemy with speed 1 must move from 300 to 299 only from frame 401 on. The
    // sprite-15 core must move from 400 to 399 only from frame 12001, so frames 400 and 12000 are
    // the last still frames for each.
    struct Case {
        int frame;
        bool enemies_move, boss_moves;
    } cases[] = {{400, false, false}, {401, true, false}, {12000, true, false}, {12001, true, true}};
    for (const Case& c : cases) {
        g.list_enemies.list_remove_all();
        Enemy& e = g.list_enemies.list_insert_after_current();
        e.sprite = 10;
        e.x = 300;
        e.speed = 1;
        Enemy& core = g.list_enemies.list_insert_after_current();
        core.sprite = 15;
        core.x = 400;
        // The boss state is reset for each case, so one case's boss progress cannot carry into the
        // next.
        g.boss = BossState{};
        g.frame.game_frame = c.frame;
        level_timeline(g);
        // e and core refer to the list entries themselves, so they show the positions that
        // level_timeline left.
        EXPECT_EQ(e.x == 299, c.enemies_move) << c.frame;
        EXPECT_EQ(core.x == 399, c.boss_moves) << c.frame;
    }
}

TEST_F(Timeline, AWaveAddedInAFrameIsFirstMovedInTheNext)
{
    // Frame 1500 adds the 16 sprite-10 enemies; their x values after that frame are the baseline.
    g.frame.game_frame = 1500;
    level_timeline(g);
    std::vector<int> start_x;
    for (const Enemy& e : g.list_enemies)
        start_x.push_back(e.x);
    g.frame.game_frame = 1501;
    level_timeline(g);
    std::size_t i = 0;
    // Each enemy must be exactly one pixel further left after frame 1501, which matches the
    // drifters' speed of 1.
    for (const Enemy& e : g.list_enemies)
        EXPECT_EQ(e.x, start_x.at(i++) - 1);
}

TEST_F(Timeline, WavesAreAppendedAfterTheEnemiesAlreadyThere)
{
    // Two hand-placed enemies, sprites 99 and 98, are in the list before the frame runs.
    Enemy& first = g.list_enemies.list_insert_after_current();
    first.sprite = 99;
    first.x = 5000;
    Enemy& second = g.list_enemies.list_insert_after_current();
    second.sprite = 98;
    second.x = 5000;
    g.frame.game_frame = 9150;
    level_timeline(g);
    std::vector<int> sprites;
    for (const Enemy& e : g.list_enemies)
        sprites.push_back(e.sprite);
    // The two existing enemies stay first; the frame-9150 wave follows as three carrier–craft
    // pairs, sprite 21 then 22 each time.
    EXPECT_EQ(sprites, (std::vector<int>{99, 98, 21, 22, 21, 22, 21, 22}));
}

TEST(TimelineInAGame, TheFirstWaveWaitsUndrawnUntilFrame401)
{
    PlayRig rig;
    // setup_game followed by 400 game_loop calls brings game_frame to 400. By then the frame-300
    // wave must be complete: eleven sprite-10 enemies, whose start positions are recorded.
    rig.setup_game();
    rig.run_frames(400, [&] { game_loop(rig.g); });
    ASSERT_EQ(rig.g.frame.game_frame, 400);
    std::vector<int> start_x;
    for (const Enemy& e : rig.g.list_enemies) {
        EXPECT_EQ(e.sprite, 10);
        start_x.push_back(e.x);
    }
    ASSERT_EQ(start_x.size(), 11u);
    // The 401st frame must move each of them by one.
    rig.run_frames(1, [&] { game_loop(rig.g); });
    std::size_t i = 0;
    for (const Enemy& e : rig.g.list_enemies)
        EXPECT_EQ(e.x, start_x.at(i++) - 1);
}

class Waves : public PlayFixture {
protected:
    std::vector<Enemy> spawn(void (*spawner)(Game&), int count, int x = 0)
    {
        // The list is emptied and wave_count and wave_x are set before each call, so the returned
        // records hold only this wave.
        g.list_enemies.list_remove_all();
        g.timeline.wave_count = count;
        g.timeline.wave_x = x;
        spawner(g);
        return records(g.list_enemies);
    }
};

TEST_F(Waves, EachSpawnerStoresItsKindOfEnemy)
{
    struct Case {
        void (*spawner)(Game&);
        int sprite, speed, last_cell, cell_w, cell_h, amp_x, amp_y, fire_chance, fire_pattern, energy,
            points;
    } cases[] = {
        {spawn_wave_drifters, 10, 1, 3, 57, 64, 0, 30, 0, 0, 3, 55},
        {spawn_wave_snake, 12, 2, 1, 80, 33, 120, 70, 277, 0, 2, 100},
        {spawn_wave_crossfire, 13, 2, 9, 76, 54, 10, 20, 300, 1, 5, 225},
        {spawn_wave_darts, 14, 7, 3, 64, 15, 0, 0, 0, 0, 1, 100},
        {spawn_wave_weavers, 18, 3, 8, 64, 46, 30, 60, 200, 0, 3, 100},
        {spawn_cruiser, 19, -3, 1, 300, 131, 0, 15, 0, 0, 50, 1500},
        {spawn_wave_tanks, 20, -1, 4, 40, 32, 0, 4, 60, 0, 5, 425},
        {spawn_wave_swarm, 23, 1, 10, 16, 16, 100, 70, 0, 0, 2, 100},
    };
    // Each spawner runs with count 3 at x 400, and all four members must carry the fixed values in
    // its row. cell may vary but must stay between 0 and last_cell. Carriers, whose waves mix
    // sprites 21 and 22, are checked separately.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        for (const Enemy& e : spawn(c.spawner, 3, 400)) {
            EXPECT_EQ(e.sprite, c.sprite);
            EXPECT_EQ(e.speed, c.speed);
            EXPECT_EQ(e.last_cell, c.last_cell);
            EXPECT_GE(e.cell, 0);
            EXPECT_LE(e.cell, c.last_cell);
            EXPECT_EQ(e.cell_w, c.cell_w);
            EXPECT_EQ(e.cell_h, c.cell_h);
            EXPECT_EQ(e.amp_x, c.amp_x);
            EXPECT_EQ(e.amp_y, c.amp_y);
            EXPECT_EQ(e.fire_chance, c.fire_chance);
            EXPECT_EQ(e.fire_pattern, c.fire_pattern);
            EXPECT_EQ(e.energy, c.energy);
            EXPECT_EQ(e.points, c.points);
        }
    }
}

TEST_F(Waves, MemberCountIsWaveCountPlusOne)
{
    // A count of n gives n + 1 members: 0 gives one cruiser, 20 gives 21 darts, and −1 gives none.
    // Carriers come in carrier–craft pairs, so a count of 2 gives three of each, six in all.
    EXPECT_EQ(spawn(spawn_cruiser, 0).size(), 1u);
    EXPECT_EQ(spawn(spawn_wave_darts, 20).size(), 21u);
    EXPECT_EQ(spawn(spawn_wave_carriers, 2).size(), 6u);
    EXPECT_EQ(spawn(spawn_wave_drifters, -1).size(), 0u);
}

TEST_F(Waves, TheSnakeIsARowAtOneHeight)
{
    // The snake enters as a row starting at x 640, one member every 64 pixels, with phase_x
    // staggered by 64 and phase_y by 32 per member. All members share one height between 50 and
    // 370.
    const std::vector<Enemy> snake = spawn(spawn_wave_snake, 5);
    ASSERT_EQ(snake.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(snake[i].x, 640 + 64 * i);
        EXPECT_EQ(snake[i].y, snake[0].y);
        EXPECT_EQ(snake[i].phase_x, 64 * i);
        EXPECT_EQ(snake[i].phase_y, 32 * i);
        EXPECT_EQ(snake[i].shot_dx, -6);
    }
    EXPECT_GE(snake[0].y, 50);
    EXPECT_LE(snake[0].y, 370);
}

TEST_F(Waves, CarriersBringACraftThatLiftsOffLater)
{
    // Members alternate carrier and craft, so pair i is wave[2i] and wave[2i + 1]. Each craft
    // starts 15 pixels right of and 20 above its carrier. Pairs are 150 apart, and each later
    // pair's delays are 50 frames longer: pair 1 rises at 120, fires at 130 and wobbles at 135.
    const std::vector<Enemy> wave = spawn(spawn_wave_carriers, 2);
    ASSERT_EQ(wave.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        const Enemy& carrier = wave[2 * i];
        const Enemy& craft = wave[2 * i + 1];
        EXPECT_EQ(carrier.sprite, 21);
        EXPECT_EQ(carrier.x, 650 + 150 * i);
        EXPECT_EQ(carrier.y, 450);
        EXPECT_EQ(carrier.speed, 2);
        EXPECT_EQ(carrier.energy, 5);
        EXPECT_EQ(carrier.points, 125);
        EXPECT_EQ(carrier.fire_chance, 0);
        EXPECT_EQ(craft.sprite, 22);
        EXPECT_EQ(craft.x, 665 + 150 * i);
        EXPECT_EQ(craft.y, 430);
        EXPECT_EQ(craft.climb, 1);
        EXPECT_EQ(craft.rise_delay, 70 + 50 * i);
        EXPECT_EQ(craft.fire_delay, 80 + 50 * i);
        EXPECT_EQ(craft.wobble_delay, 85 + 50 * i);
        EXPECT_GE(craft.amp_x, 50);
        EXPECT_LE(craft.amp_x, 100);
        EXPECT_EQ(craft.amp_y, 50);
        EXPECT_EQ(craft.fire_chance, 100);
        EXPECT_GE(craft.shot_dx, -8);
        EXPECT_LE(craft.shot_dx, -4);
        EXPECT_EQ(craft.energy, 3);
        EXPECT_EQ(craft.points, 300);
    }
}

TEST_F(Waves, StartPointsLieWhereEachWaveEnters)
{
    // With count 14 the swarm has 15 members, all at wave_x and y 250; only climb varies, between
    // −1 and 1.
    for (const Enemy& e : spawn(spawn_wave_swarm, 14, 600)) {
        EXPECT_EQ(e.x, 600);
        EXPECT_EQ(e.y, 250);
        EXPECT_GE(e.climb, -1);
        EXPECT_LE(e.climb, 1);
    }
    const std::vector<Enemy> swarm = spawn(spawn_wave_swarm, 14, 200);
    // Members leave one after another: rise_delay grows by 20 per member and wobble_delay by 10,
    // so member 3 rises at 60 and wobbles at 40.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(swarm[i].rise_delay, 20 * i);
        EXPECT_EQ(swarm[i].wobble_delay, 10 + 10 * i);
    }
    // Tanks start left of the screen, at x −300 to −50, and low down, at y 430 to 450.
    for (const Enemy& e : spawn(spawn_wave_tanks, 30)) {
        EXPECT_GE(e.x, -300);
        EXPECT_LE(e.x, -50);
        EXPECT_GE(e.y, 430);
        EXPECT_LE(e.y, 450);
        EXPECT_GE(e.shot_dy, -4);
        EXPECT_LE(e.shot_dy, -2);
    }
    // Every cruiser starts at (−310, 150), whatever the count.
    for (const Enemy& e : spawn(spawn_cruiser, 2)) {
        EXPECT_EQ(e.x, -310);
        EXPECT_EQ(e.y, 150);
    }
    for (const Enemy& e : spawn(spawn_wave_darts, 30)) {
        EXPECT_GE(e.x, 800);
        EXPECT_LE(e.x, 3400);
        EXPECT_GE(e.y, 20);
        EXPECT_LE(e.y, 370);
    }
    for (const Enemy& e : spawn(spawn_wave_drifters, 30)) {
        EXPECT_GE(e.x, 640);
        EXPECT_LE(e.x, 1280);
    }
}

// Every random start value of every wave reaches both ends of its range over many waves, not
// only stays inside it.
TEST_F(Waves, RandomStartValuesCoverTheirWholeRange)
{
    // Each row names a spawner, the sprite whose members are sampled, the field as a
    // pointer-to-member, and the two ends that spans_range must find among the samples.
    struct Case {
        void (*spawner)(Game&);
        int sprite;
        const char* field_name;
        int Enemy::*field;
        int lo, hi;
    } cases[] = {
        {spawn_wave_drifters, 10, "x", &Enemy::x, 640, 1280},
        {spawn_wave_drifters, 10, "y", &Enemy::y, 20, 320},
        {spawn_wave_drifters, 10, "cell", &Enemy::cell, 0, 3},
        {spawn_wave_drifters, 10, "phase_y", &Enemy::phase_y, 0, 359},
        {spawn_wave_snake, 12, "y", &Enemy::y, 50, 370},
        {spawn_wave_snake, 12, "cell", &Enemy::cell, 0, 1},
        {spawn_wave_crossfire, 13, "x", &Enemy::x, 640, 1840},
        {spawn_wave_crossfire, 13, "y", &Enemy::y, 20, 320},
        {spawn_wave_crossfire, 13, "cell", &Enemy::cell, 0, 9},
        {spawn_wave_crossfire, 13, "phase_x", &Enemy::phase_x, 0, 360},
        {spawn_wave_crossfire, 13, "phase_y", &Enemy::phase_y, 0, 360},
        {spawn_wave_darts, 14, "x", &Enemy::x, 800, 3400},
        {spawn_wave_darts, 14, "y", &Enemy::y, 20, 370},
        {spawn_wave_darts, 14, "cell", &Enemy::cell, 0, 3},
        {spawn_wave_weavers, 18, "x", &Enemy::x, 640, 1840},
        {spawn_wave_weavers, 18, "y", &Enemy::y, 50, 250},
        {spawn_wave_weavers, 18, "cell", &Enemy::cell, 0, 8},
        {spawn_wave_weavers, 18, "phase_x", &Enemy::phase_x, 0, 359},
        {spawn_wave_weavers, 18, "phase_y", &Enemy::phase_y, 0, 359},
        {spawn_cruiser, 19, "cell", &Enemy::cell, 0, 1},
        {spawn_cruiser, 19, "phase_x", &Enemy::phase_x, 0, 359},
        {spawn_cruiser, 19, "phase_y", &Enemy::phase_y, 0, 359},
        {spawn_wave_tanks, 20, "x", &Enemy::x, -300, -50},
        {spawn_wave_tanks, 20, "y", &Enemy::y, 430, 450},
        {spawn_wave_tanks, 20, "cell", &Enemy::cell, 0, 4},
        {spawn_wave_tanks, 20, "phase_y", &Enemy::phase_y, 0, 359},
        {spawn_wave_tanks, 20, "shot_dy", &Enemy::shot_dy, -4, -2},
        {spawn_wave_carriers, 22, "cell", &Enemy::cell, 0, 1},
        {spawn_wave_carriers, 22, "amp_x", &Enemy::amp_x, 50, 100},
        {spawn_wave_carriers, 22, "shot_dx", &Enemy::shot_dx, -8, -4},
        {spawn_wave_swarm, 23, "climb", &Enemy::climb, -1, 1},
        {spawn_wave_swarm, 23, "cell", &Enemy::cell, 0, 10},
        {spawn_wave_swarm, 23, "phase_x", &Enemy::phase_x, 0, 359},
        {spawn_wave_swarm, 23, "phase_y", &Enemy::phase_y, 0, 359},
    };
    for (const Case& c : cases) {
        // Count 4 gives five members per wave, and filtering by sprite keeps only the crafts from
        // carrier waves. The snake shares one height per wave, so its y check rests on 400 draws.
        std::vector<int> values;
        // 400 waves of five: the snake draws its height once per wave.
        for (int wave = 0; wave < 400; ++wave)
            for (const Enemy& e : spawn(c.spawner, 4, 400))
                if (e.sprite == c.sprite)
                    values.push_back(e.*c.field);
        // field_name only labels the failure message.
        EXPECT_TRUE(spans_range(values, c.lo, c.hi)) << c.sprite << " " << c.field_name;
    }
}

}  // namespace
}  // namespace zv::test
