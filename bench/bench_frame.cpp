// One frame of play on the headless back end: scenery, stars, exhaust, status display, two
// ships and a handful of shots in flight.
#include <benchmark/benchmark.h>

#include "../tests/test_pictures.h"
#include "game/effects.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/players.h"
#include "game/scenery.h"
#include "game/shots.h"
#include "platform/headless/headless_backend.h"
#include "program/game.h"
#include "program/main_program.h"

namespace {

using namespace zv;

struct Play {
    HeadlessBackend backend;
    Runtime rt{backend};
    Game g{rt};
    int frame = 0;

    Play()
    {
        rt.random_seed(7);
        g.star_max = 200;
        g.exhaust_max = 50;
        create_star_and_exhaust_arrays(g);
        g.title.player_count = 2;
        game_setup(g);
        if (rt.sprite(99) == nullptr)  // the artwork is not there: plain pictures of its sizes
            test::load_test_pictures(rt);
        g.p1.score = 123450;
        g.p2.score = 98760;
        g.p1.heat = 40;
    }

    // A volley every 20 frames keeps about six shots in flight; the timeline stays quiet.
    void script_frame()
    {
        ++frame;
        g.frame.game_frame = 100;
        g.p1.heat = 40;
        if (frame % 20 == 0)
            backend.hold_key(key::space);
        else
            backend.release_key(key::space);
    }
};

// Everything of a frame that these parts draw, without the present.
void BM_PlayDrawing(benchmark::State& state)
{
    Play play;
    Game& g = play.g;
    for (auto _ : state) {
        play.script_frame();
        weapon_cooling_tick(g);
        update_scroll(g);
        draw_far_background(g);
        update_planets(g);
        draw_landscape(g);
        draw_pixel_pass(g);
        draw_hud(g);
        update_players_input(g);
        update_player_shots(g);
        update_respawn_countdowns(g);
        update_shields_and_ships(g);
        update_explosions(g);
        update_debris(g);
        benchmark::DoNotOptimize(g.rt.back_buffer());
    }
    state.counters["shots"] = g.list_player_shots.list_count();
}
BENCHMARK(BM_PlayDrawing);

// The whole pass of the game loop, present and frame-rate text included.
void BM_PlayFrame(benchmark::State& state)
{
    Play play;
    for (auto _ : state) {
        play.script_frame();
        play_frame(play.g);
    }
    state.counters["shots"] = play.g.list_player_shots.list_count();
}
BENCHMARK(BM_PlayFrame);

}  // namespace
