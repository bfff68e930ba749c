#include "art/noise.h"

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
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

int wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float value_noise(float x, float y, std::uint32_t seed, int period)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const float a = lattice(x0, iy, seed), b = lattice(x1, iy, seed);
    const float c = lattice(x0, iy + 1, seed), d = lattice(x1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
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
