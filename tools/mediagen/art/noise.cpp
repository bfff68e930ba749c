/*
 * Builds repeatable 2D noise from an integer hash. lattice gives each grid corner a value in [0,
 * 1], value_noise turns that value into a gradient angle and blends the four corners, and fbm sums
 * octaves of it. Only x wraps, and fbm doubles the period along with the frequency so that every
 * octave wraps at the same x.
 */
#include "art/noise.h"

#include <algorithm>
#include <cmath>

namespace mediagen::art {
namespace {

float lattice(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits are scaled to [0, 1], inclusive at both ends.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Floored modulo: wrap(-1, 8) is 7, not -1. A period of 0 or less leaves v unwrapped.
int wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float value_noise(float x, float y, std::uint32_t seed, int period)
{
    // Gradient noise: lattice-free looking, unlike plain value noise.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float rx = x - fx, ry = y - fy;
    auto corner = [&](int cx, int cy, float dx, float dy) {
        const float angle = lattice(wrap(ix + cx, period), iy + cy, seed) * 6.2831853f;
        return std::cos(angle) * dx + std::sin(angle) * dy;
    };
    const float tx = fade(rx), ty = fade(ry);
    const float a = corner(0, 0, rx, ry), b = corner(1, 0, rx - 1, ry);
    const float c = corner(0, 1, rx, ry - 1), d = corner(1, 1, rx - 1, ry - 1);
    // Bilinear blend: lerp(a, b, tx) on row iy, lerp(c, d, tx) on row iy + 1, then between the two
    // by ty.
    const float v = (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    return std::clamp(0.5f + v * 0.75f, 0.0f, 1.0f);
}

float fbm(float x, float y, std::uint32_t seed, int octaves, int period)
{
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += value_noise(x, y, seed + std::uint32_t(o) * 7919u, period) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

}  // namespace mediagen::art
