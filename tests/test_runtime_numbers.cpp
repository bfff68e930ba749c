// The sine wobble's rounding and the random numbers' range, spread and replay.
#include <gtest/gtest.h>

#include <map>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

namespace zv {
namespace {

// The middle argument stays 3 throughout. Zero phase and zero amplitude both give 0. A negative
// phase gives the negation of the positive one: phase 30 gives 14, and phase -30 gives -14.
TEST(SineWobble, RoundsToTheNearestWholeNumber)
{
    struct Case {
        int phase, amplitude, expected;
    } cases[] = {{30, 30, 14}, {90, 30, 30}, {300, 120, -115}, {0, 50, 0}, {60, 0, 0}, {-30, 30, -14}};
    for (const Case& c : cases)
        EXPECT_EQ(sine_wobble(c.phase, 3, c.amplitude), c.expected) << c.phase << "/" << c.amplitude;
}

// Each test gets a fresh Runtime over its own HeadlessBackend, so no seed or clock setting carries
// over from one test to the next.
class RandomTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Runtime rt{backend};
};

TEST_F(RandomTest, StaysWithinZeroToNInclusive)
{
    rt.random_seed(7);
    for (int n : {1, 2, 3, 7, 100, 639}) {
        // low starts at n and high at 0, so the checks after the loop pass only if some draw was 0
        // and some draw was n. 20000 draws per n show both ends even for n = 639.
        int low = n, high = 0;
        for (int i = 0; i < 20000; ++i) {
            const int r = rt.random_upto(n);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, n);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        EXPECT_EQ(low, 0) << n;
        EXPECT_EQ(high, n) << n;
    }
    // A bound of zero has only one possible value.
    EXPECT_EQ(rt.random_upto(0), 0);
}

// A value never drawn reads as 0 through the map's default and fails the tolerance below.
TEST_F(RandomTest, IsUniform)
{
    rt.random_seed(99);
    constexpr int draws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[rt.random_upto(5)];
    // 10000 expected per value; 5 standard deviations is about 456.
    for (int v = 0; v <= 5; ++v)
        EXPECT_NEAR(counts[v], draws / 6, 460) << v;
}

TEST_F(RandomTest, SameSeedReplaysTheSameNumbers)
{
    // The lambda reseeds before drawing, so each call starts the sequence afresh whatever was
    // drawn before.
    auto draw = [&](std::uint32_t seed) {
        rt.random_seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(rt.random_upto(1000));
        return out;
    };
    EXPECT_EQ(draw(3), draw(3));
    EXPECT_NE(draw(3), draw(4));
}

// Each call takes two draws over a range of 2^30, which makes an accidental match between ticks
// 1234 and 1235 very unlikely. Equal clock readings must give equal draws.
TEST_F(RandomTest, ClockSeedComesFromTheBackEndClock)
{
    auto first_after_clock_seed = [&](std::uint64_t ticks) {
        backend.set_ticks_ms(ticks);
        rt.random_init_from_clock();
        return std::vector<int>{rt.random_upto(1 << 30), rt.random_upto(1 << 30)};
    };
    EXPECT_EQ(first_after_clock_seed(1234), first_after_clock_seed(1234));
    EXPECT_NE(first_after_clock_seed(1234), first_after_clock_seed(1235));
}

}  // namespace
}  // namespace zv
