// random_upto: a small deterministic generator (splitmix64), so a seeded run replays exactly.
#include "platform/runtime.h"

namespace zv {

namespace {

std::uint64_t next_random(std::uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Runtime::random_seed(std::uint32_t seed) { random_state_ = seed; }

// The tick count alone repeats between runs started right after boot; the wall clock differs.
void Runtime::random_init_from_clock()
{
    random_state_ = backend_.ticks_ms() ^ (static_cast<std::uint64_t>(backend_.wall_clock_seconds()) << 20);
}

int Runtime::random_upto(int n)
{
    if (n <= 0)
        return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    // Draws in the uneven top slice are redrawn, so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t r;
    do {
        r = next_random(random_state_);
    } while (r >= limit);
    return static_cast<int>(r % range);
}

}  // namespace zv
