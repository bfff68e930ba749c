#pragma once
// Deterministic randomness: the same numbers on every machine and every run.
#include <cstdint>

namespace mediagen::art {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float unit() { return float(next() >> 40) / float(1ull << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1]. With period > 0 the lattice wraps in x after that many
// cells, so a strip whose width is period / frequency tiles without a seam.
float value_noise(float x, float y, std::uint32_t seed, int period = 0);
// Fractal sum of octaves, each twice the frequency and half the weight; stays in [0, 1].
float fbm(float x, float y, std::uint32_t seed, int octaves, int period = 0);

}  // namespace mediagen::art
