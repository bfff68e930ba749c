// Showing a frame. widen_vs_memcpy times our 565 widening of one 640x480 frame in the same
// run as a memcpy of that frame (its 565 bytes) and a memcpy of the frame as a 32-bit window
// holds it, and SDL's own conversion of it, and reports the ratios. windowed_present times the
// whole windowed present on a real display (e.g. Xvfb); without one it is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/frame_copy.h"
#include "platform/sdl/sdl_backend.h"

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int pixels = screen_width * screen_height;

// Something like a game frame: every pixel differs from its neighbours.
std::vector<std::uint16_t> game_frame()
{
    std::vector<std::uint16_t> frame(pixels);
    for (int i = 0; i < pixels; ++i)
        frame[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 2654435761u >> 13);
    return frame;
}

double ns_since(Clock::time_point t) { return std::chrono::duration<double, std::nano>(Clock::now() - t).count(); }

void BM_widen_vs_memcpy(benchmark::State& state)
{
    const std::vector<std::uint16_t> frame = game_frame();
    std::vector<std::uint16_t> copy565(pixels);
    std::vector<std::uint32_t> window(pixels), copy32(pixels);
    const sdl::Layout32 layout = *sdl::layout32_of(SDL_PIXELFORMAT_RGB888);
    constexpr int pitch565 = screen_width * 2, pitch32 = screen_width * 4;
    double widen_ns = 0, memcpy565_ns = 0, memcpy32_ns = 0, sdl_ns = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        sdl::widen_565(frame.data(), pitch565, screen_width, screen_height, window.data(), pitch32, layout);
        benchmark::DoNotOptimize(window.data());
        widen_ns += ns_since(t);
        t = Clock::now();
        std::memcpy(copy565.data(), frame.data(), pixels * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(copy565.data());
        memcpy565_ns += ns_since(t);
        t = Clock::now();
        std::memcpy(copy32.data(), window.data(), pixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(copy32.data());
        memcpy32_ns += ns_since(t);
        t = Clock::now();
        SDL_ConvertPixels(screen_width, screen_height, SDL_PIXELFORMAT_RGB565, frame.data(), pitch565,
                          SDL_PIXELFORMAT_RGB888, copy32.data(), pitch32);
        benchmark::DoNotOptimize(copy32.data());
        sdl_ns += ns_since(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["widen_us"] = widen_ns / n / 1000.0;
    state.counters["memcpy565_us"] = memcpy565_ns / n / 1000.0;
    state.counters["memcpy32_us"] = memcpy32_ns / n / 1000.0;
    state.counters["sdl_us"] = sdl_ns / n / 1000.0;
    state.counters["widen_per_memcpy565"] = widen_ns / memcpy565_ns;
    state.counters["widen_per_memcpy32"] = widen_ns / memcpy32_ns;
}
BENCHMARK(BM_widen_vs_memcpy);

// The game window's present without the frame cap: widening into the window's surface and
// handing it to the X server.
void BM_windowed_present(benchmark::State& state)
{
    SdlBackend backend;
    if (!backend.init_display() || !backend.open_window(0, screen_width, screen_height, "Zentrova present") ||
        !backend.open_windowed_display(screen_width, screen_height)) {
        state.SkipWithError("no display to open a window on (run under Xvfb)");
        return;
    }
    backend.set_frame_cap(0);
    const std::vector<std::uint16_t> frame = game_frame();
    for (auto _ : state)
        backend.present(frame.data());
}
BENCHMARK(BM_windowed_present)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
