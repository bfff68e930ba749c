// Our sprite draws beside SDL's own blits of the same pixels, and the pixel collision test.
// The *_vs_sdl benchmarks time both in the same run and report ours_per_sdl (below 1: ours
// is faster).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

std::uint16_t pack565(int r, int g, int b)
{
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// A strip of hills: black (transparent) sky above a ragged shaded silhouette, with a few
// holes, so rows mix long and short runs as the game's scenery does.
std::vector<std::uint16_t> hills(int width, int height)
{
    std::vector<std::uint16_t> px(static_cast<std::size_t>(width) * height, 0);
    for (int x = 0; x < width; ++x) {
        const int top = static_cast<int>(height * (0.45 + 0.25 * std::sin(x * 0.013) + 0.1 * std::sin(x * 0.11)));
        for (int y = std::max(top, 0); y < height; ++y) {
            const bool hole = ((x * 7 + y * 13) % 97) < 3;
            px[static_cast<std::size_t>(y) * width + x] = hole ? 0 : pack565(40 + y, 60 + (x % 64), 90);
        }
    }
    return px;
}

std::vector<std::uint16_t> nebula(int width, int height)
{
    std::vector<std::uint16_t> px(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px[static_cast<std::size_t>(y) * width + x] = pack565(x % 256, y % 256, (x + y) % 256);
    return px;
}

// An ellipse filling its cell, black around it, like a ship or a shot.
std::vector<std::uint16_t> blob(int width, int height)
{
    std::vector<std::uint16_t> px(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            if (dx * dx + dy * dy < 0.25)
                px[static_cast<std::size_t>(y) * width + x] = 0xFFFF;
        }
    }
    return px;
}

// The pixels as a little 24-bit BMP, the way the game hands pictures to the runtime.
std::vector<std::uint8_t> to_bmp(const std::vector<std::uint16_t>& px, int width, int height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> out(54 + stride * height, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &out[54 + stride * static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const std::uint16_t p = px[static_cast<std::size_t>(y) * width + x];
            row[3 * x] = static_cast<std::uint8_t>((p & 31) << 3);
            row[3 * x + 1] = static_cast<std::uint8_t>(((p >> 5) & 63) << 2);
            row[3 * x + 2] = static_cast<std::uint8_t>((p >> 11) << 3);
        }
    }
    return out;
}

SDL_Surface* sdl_surface(std::vector<std::uint16_t>& px, int width, int height)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width, height, 16, width * 2, SDL_PIXELFORMAT_RGB565);
}

struct Scene {
    HeadlessBackend backend;
    Runtime rt{backend};
    std::vector<std::uint16_t> pixels;
    SDL_Surface* src = nullptr;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 16, SDL_PIXELFORMAT_RGB565);

    Scene(std::vector<std::uint16_t> px, int width, int height, bool keyed) : pixels(std::move(px))
    {
        const std::vector<std::uint8_t> bmp = to_bmp(pixels, width, height);
        rt.load_sprite_bmp_memory(1, bmp.data(), bmp.size());
        src = sdl_surface(pixels, width, height);
        if (keyed) {
            SDL_SetColorKey(src, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(src, 1);
        }
        SDL_BlitSurface(src, nullptr, screen, nullptr);  // builds SDL's RLE form before timing
    }
    ~Scene()
    {
        SDL_FreeSurface(src);
        SDL_FreeSurface(screen);
    }
};

// Times ours and SDL's in alternation over the same scroll offsets.
template <typename Ours, typename Sdl>
void compare(benchmark::State& state, Ours ours, Sdl sdl)
{
    double ours_ns = 0, sdl_ns = 0;
    int offset = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours(offset);
        const auto t1 = Clock::now();
        sdl(offset);
        const auto t2 = Clock::now();
        ours_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        sdl_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        offset = (offset + 3) % 1280;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours_ns / n / 1000.0;
    state.counters["sdl_us"] = sdl_ns / n / 1000.0;
    state.counters["ours_per_sdl"] = ours_ns / sdl_ns;
}

void BM_keyed_strip_window_vs_sdl(benchmark::State& state)
{
    Scene s(hills(1920, 100), 1920, 100, true);
    compare(
        state,
        [&](int offset) {
            s.rt.set_sprite_clip(1, offset, 0, 640, 100);
            s.rt.draw_sprite_keyed(1, 0, 380);
            benchmark::DoNotOptimize(s.rt.back_buffer());
        },
        [&](int offset) {
            SDL_Rect from{offset, 0, 640, 100};
            SDL_Rect to{0, 380, 640, 100};
            SDL_BlitSurface(s.src, &from, s.screen, &to);
            benchmark::DoNotOptimize(s.screen->pixels);
        });
}
BENCHMARK(BM_keyed_strip_window_vs_sdl);

void BM_opaque_layer_window_vs_sdl(benchmark::State& state)
{
    Scene s(nebula(1920, 480), 1920, 480, false);
    compare(
        state,
        [&](int offset) {
            s.rt.set_sprite_clip(1, offset, 0, 640, 480);
            s.rt.draw_sprite_opaque(1, 0, 0);
            benchmark::DoNotOptimize(s.rt.back_buffer());
        },
        [&](int offset) {
            SDL_Rect from{offset, 0, 640, 480};
            SDL_Rect to{0, 0, 640, 480};
            SDL_BlitSurface(s.src, &from, s.screen, &to);
            benchmark::DoNotOptimize(s.screen->pixels);
        });
}
BENCHMARK(BM_opaque_layer_window_vs_sdl);

// A 64x46 ship cell against a 30x10 shot cell: sharing pixels, boxes overlapping at a corner
// without a shared pixel (a scan that finds nothing), and apart.
void BM_overlap_pixels(benchmark::State& state, int xb, int yb, int expected)
{
    HeadlessBackend backend;
    Runtime rt{backend};
    const std::vector<std::uint8_t> ship = to_bmp(blob(64, 46), 64, 46);
    const std::vector<std::uint8_t> shot = to_bmp(blob(30, 10), 30, 10);
    rt.load_sprite_bmp_memory(1, ship.data(), ship.size());
    rt.load_sprite_bmp_memory(2, shot.data(), shot.size());
    if (rt.sprites_overlap_pixels(1, 100, 100, 2, xb, yb) != expected)
        state.SkipWithError("the placement does not give the case it names");
    for (auto _ : state)
        benchmark::DoNotOptimize(rt.sprites_overlap_pixels(1, 100, 100, 2, xb, yb));
}
BENCHMARK_CAPTURE(BM_overlap_pixels, sharing_pixels, 120, 118, 1);
BENCHMARK_CAPTURE(BM_overlap_pixels, corner_boxes_only, 76, 92, 0);
BENCHMARK_CAPTURE(BM_overlap_pixels, apart, 300, 300, 0);

}  // namespace
}  // namespace zv
