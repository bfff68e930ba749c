// What F12 held costs the game's thread each frame: the back buffer copied, encoded and
// written as a new 921 KB screenshot. Run it from a folder on a real disk (on tmpfs every write
// is free); the shots go into a folder of their own there, emptied as the run goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "game/capture.h"
#include "platform/headless/headless_backend.h"
#include "program/game.h"

namespace {

using namespace zv;

void BM_ScreenshotWithF12Held(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "bench_capture_shots";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    HeadlessBackend backend;
    backend.set_program_dir(folder.string() + "/");
    Runtime rt{backend};
    Game g{rt};
    rt.fill_back_buffer(40, 80, 120);
    int frame = 0;
    double worst_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save_screenshot(g);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst_ms = std::max(worst_ms, took.count());
        // A player holds F12 for a second or two; keep the folder that small.
        if (++frame % 100 == 0) {
            state.PauseTiming();
            for (const auto& shot : std::filesystem::directory_iterator(folder))
                std::filesystem::remove(shot.path());
            g.list_enemies.list_remove_all();
            state.ResumeTiming();
        }
    }
    // A frame lasts 16.7 ms: the worst one says whether a frame was dropped.
    state.counters["worst_ms"] = worst_ms;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScreenshotWithF12Held)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
