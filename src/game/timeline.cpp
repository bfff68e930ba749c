#include "game/timeline.h"

#include <array>

#include "game/boss.h"
#include "game/combat.h"
#include "program/game.h"

namespace zv {

namespace {

// The enemies start moving after this frame, the boss after the second.
constexpr int enemies_start_after = 400;
constexpr int boss_starts_after = 12000;

struct LevelEvent {
    int frame;  // fires when game_frame equals it, so exactly once per game
    void (*run)(Game&);
};

template <void (*spawn)(Game&), int count>
void wave(Game& g)
{
    g.timeline.wave_count = count;
    spawn(g);
}

template <int x>
void swarm(Game& g)
{
    g.timeline.wave_count = 14;
    g.timeline.wave_x = x;
    spawn_wave_swarm(g);
}

template <int type, int y>
void powerup(Game& g)
{
    g.powerups.powerup_type = type;
    g.powerups.powerup_x = 700;
    g.powerups.powerup_y = y;
    spawn_powerup(g);
}

void boss_warning(Game& g) { play_sample(g, sample::boss_warning); }
void boss_music(Game& g) { set_music_order(g, music_order::boss); }

// The first wave waits, unmoved, until the enemy update starts.
constexpr LevelEvent opening_wave{300, wave<spawn_wave_drifters, 10>};

// In frame order; no two share a frame. They run after the enemy update of their frame, so
// what they add first moves in the next frame.
constexpr std::array<LevelEvent, 38> level_script{{
    {1500, wave<spawn_wave_drifters, 15>},
    {2200, powerup<4, 200>},
    {2700, wave<spawn_wave_snake, 5>},
    {2900, wave<spawn_wave_tanks, 1>},
    {3300, wave<spawn_wave_tanks, 1>},
    {3400, wave<spawn_wave_snake, 5>},
    {4100, wave<spawn_wave_snake, 5>},
    {4500, wave<spawn_wave_drifters, 10>},
    {4550, powerup<1, 200>},
    {5400, wave<spawn_wave_weavers, 10>},
    {6000, wave<spawn_wave_weavers, 10>},
    {6100, wave<spawn_wave_carriers, 1>},
    {6360, wave<spawn_wave_carriers, 1>},
    {6700, wave<spawn_wave_crossfire, 5>},
    {6950, wave<spawn_wave_tanks, 1>},
    {7000, powerup<4, 200>},
    {7200, wave<spawn_wave_tanks, 1>},
    {7500, wave<spawn_wave_tanks, 3>},
    {7700, wave<spawn_wave_snake, 5>},
    {7850, powerup<2, 250>},
    {8400, wave<spawn_wave_snake, 5>},
    {9100, wave<spawn_wave_weavers, 10>},
    {9150, wave<spawn_wave_carriers, 2>},
    {9300, wave<spawn_wave_carriers, 2>},
    {10000, wave<spawn_wave_darts, 20>},
    {10100, powerup<3, 250>},
    {10500, boss_warning},
    {10600, wave<spawn_cruiser, 0>},
    {10700, swarm<200>},
    {10800, swarm<400>},
    {10900, swarm<600>},
    {11350, wave<spawn_wave_tanks, 1>},
    {11400, wave<spawn_wave_darts, 20>},
    {11410, wave<spawn_wave_tanks, 2>},
    {11490, wave<spawn_wave_tanks, 2>},
    {11750, wave<spawn_wave_darts, 20>},
    {11800, spawn_boss},
    {11810, boss_music},
}};

}  // namespace

void level_timeline(Game& g)
{
    const int frame = g.frame.game_frame;
    if (frame == opening_wave.frame)
        opening_wave.run(g);
    if (frame > enemies_start_after)
        update_enemies(g);
    for (const LevelEvent& event : level_script) {
        if (frame == event.frame)
            event.run(g);
    }
    if (frame > boss_starts_after)
        update_boss(g);
}

}  // namespace zv
