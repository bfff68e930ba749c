// What the enemy update costs in a busy frame: every enemy walks every player shot with a
// pixel test, with no spatial index. The shots fly where they touch no enemy's box, so each
// iteration sees the same lists.
#include <benchmark/benchmark.h>

#include "game/sprite_sets.h"
#include "platform/headless/headless_backend.h"
#include "program/game.h"

namespace {

struct BusyFrame {
    zv::HeadlessBackend backend;
    zv::Runtime rt{backend};
    zv::Game g{rt};

    BusyFrame(int enemies, int shots)
    {
        rt.random_seed(1);
        g.wave_angle_factor = 3;
        zv::load_game_sprites(g);
        g.p1.lives = 3;
        g.p1.x = 20;
        g.p1.y = 20;
        g.timeline.wave_count = enemies - 1;
        zv::spawn_wave_weavers(g);
        for (zv::Enemy& e : g.list_enemies) {
            e.x = 300 + e.x % 300;
            e.speed = 0;
            e.fire_chance = 0;
        }
        for (int i = 0; i < shots; ++i) {
            zv::PlayerShot& s = g.list_player_shots.list_insert_after_current();
            s.x = 10 + 8 * (i % 30);
            s.y = 420 + i % 20;
            s.owner = 1;
            s.damage = 1;
            s.cell_w = 8;
        }
    }
};

void update_enemies_busy(benchmark::State& state)
{
    BusyFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        zv::update_enemies(frame.g);
    state.counters["enemies"] = frame.g.list_enemies.list_count();
    state.counters["shots"] = frame.g.list_player_shots.list_count();
}
BENCHMARK(update_enemies_busy)->Args({20, 10})->Args({60, 40})->Args({150, 100});

}  // namespace
