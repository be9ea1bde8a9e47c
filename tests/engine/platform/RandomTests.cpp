/*
 * Pins the output of the engine's random generator and checks the rules of what is derived from
 * it: integer and float ranges, unit values, chances and shuffles. The first tests compare exact
 * results for fixed seeds, so how many draws a result takes, and in which order, is held fixed
 * too. The later tests draw thousands of values and check bounds and rates; their seeds are fixed
 * as well, so a tolerance that holds once holds on every run of the same generator.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

namespace engine {
namespace {

// Expected values come from an independent reference implementation of
// splitmix64 + xoshiro256**; a change of generator or derivation breaks them
// on purpose, since saved games and replays depend on them.
TEST(PlatformRandom, SequenceIsFixedForASeed) {
    Random random(42);
    EXPECT_EQ(random.Next(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(random.Next(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(random.Next(), 0xae17533239e499a1ULL);
    EXPECT_EQ(random.Next(), 0xecb8ad4703b360a1ULL);

    Random zero(0);
    EXPECT_EQ(zero.Next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(zero.Next(), 0xbf6e1f784956452aULL);
}

TEST(PlatformRandom, DerivedValuesAreFixedForASeed) {
    // The upper bound is exclusive, so only 0 to 8 can appear here.
    Random ints(2024);
    std::vector<int> drawn;
    for (int i = 0; i < 12; ++i) drawn.push_back(ints.Range(0, 9));
    EXPECT_EQ(drawn, (std::vector<int>{4, 3, 2, 5, 6, 4, 6, 7, 7, 7, 7, 3}));

    Random wide(2024);
    EXPECT_EQ(wide.Range(-1000000, 1000000), -958482);
    EXPECT_EQ(wide.Range(-1000000, 1000000), 694693);

    Random floats(7);
    // Compared exactly, without a tolerance: a conversion to float that rounds differently counts
    // as a changed sequence.
    EXPECT_EQ(floats.Value(), 0.7005764842033386f);
    EXPECT_EQ(floats.Value(), 0.2787512242794037f);
    EXPECT_EQ(floats.Value(), 0.8396275043487549f);

    Random shuffler(99);
    std::vector<int> cards(10);
    // The deck starts as 0 to 9 in order, so the result is the permutation itself. It depends on
    // the order of the swaps as well as on the draws.
    std::iota(cards.begin(), cards.end(), 0);
    shuffler.Shuffle(cards.begin(), cards.end());
    EXPECT_EQ(cards, (std::vector<int>{4, 1, 9, 0, 7, 2, 5, 3, 6, 8}));
}

TEST(PlatformRandom, SeedRestartsTheSequence) {
    Random random(5);
    std::vector<uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(random.Next());
    // Eight draws have moved the state on; seeding must replace all of it, not mix into it.
    random.Seed(5);
    for (uint64_t expected : first) EXPECT_EQ(random.Next(), expected);
    EXPECT_NE(Random(6).Next(), first[0]);
}

TEST(PlatformRandom, SharedIsOneSeedableInstance) {
    // The shared generator outlives this test and keeps its state between uses, so it is seeded
    // before it is compared with a local one.
    Random::Shared().Seed(123);
    Random reference(123);
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
    EXPECT_EQ(Random::Shared().Next(), reference.Next());
}

TEST(PlatformRandom, IntRangeStaysWithinBoundsAndReachesEveryValue) {
    struct Case {
        int Min;
        int Max;
    };
    // Max is exclusive: {0, 1} can only give 0, and {INT_MAX - 2, INT_MAX} gives two values. The
    // last case spans 2^32 - 1 values, more than an int can hold.
    const Case cases[] = {{0, 1}, {-3, 3}, {0, 9}, {-5, -2}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}, {INT_MIN, INT_MAX}};
    Random random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Min << ".." << c.Max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = random.Range(c.Min, c.Max);
            ASSERT_GE(value, c.Min);
            ASSERT_LT(value, c.Max);
            seen.insert(value);
        }
        // Widened before subtracting, since INT_MAX - INT_MIN overflows an int. For {-3, 3} the
        // span is 6 and all six values must turn up; the full range only has to show few repeats.
        const int64_t span = int64_t(c.Max) - c.Min;
        if (span <= 10) EXPECT_EQ(int64_t(seen.size()), span);
        else EXPECT_GT(seen.size(), 1900u);
    }
}

TEST(PlatformRandom, EmptyIntRangeReturnsTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed bounds are not swapped, unlike in the float overload: the first argument comes
    // back.
    EXPECT_EQ(random.Range(5, 4), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(PlatformRandom, IntRangeIsEven) {
    Random random(3);
    std::vector<int> counts(6);
    for (int i = 0; i < 60000; ++i) ++counts[random.Range(0, 6)];
    // The standard deviation of each count is about 91, the root of 60000 * 1/6 * 5/6, so 400
    // allows a little over four of them.
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(PlatformRandom, FloatRangeIncludesBothEndsInEitherOrder) {
    struct Case {
        float A;
        float B;
    };
    // For the last case B - A overflows to infinity, so scaling a unit value by the plain
    // difference would fail the finite check below. {3, 3} leaves 3 as the only allowed result.
    const Case cases[] = {{0.f, 1.f}, {-2.5f, 2.5f}, {0.1f, 0.7f}, {3.f, 3.f}, {1.f, -1.f}, {-FLT_MAX, FLT_MAX}};
    Random random(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << ", " << c.B);
        for (int i = 0; i < 2000; ++i) {
            float value = random.Range(c.A, c.B);
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, std::min(c.A, c.B));
            ASSERT_LE(value, std::max(c.A, c.B));
        }
    }
}

TEST(PlatformRandom, ValueCoversTheUnitInterval) {
    Random random(23);
    double sum = 0;
    float low = 1.f, high = 0.f;
    for (int i = 0; i < 20000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        sum += value;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(PlatformRandom, ChanceHonoursItsEdgesAndItsRate) {
    Random random(29);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        ASSERT_FALSE(random.Chance(0.f));
        ASSERT_FALSE(random.Chance(-1.f));
        // NAN compares false with every number, so rewriting a comparison in its negated form can
        // change this result.
        ASSERT_FALSE(random.Chance(NAN));
        ASSERT_TRUE(random.Chance(1.f));
        ASSERT_TRUE(random.Chance(2.f));
        hits += random.Chance(0.25f) ? 1 : 0;
    }
    EXPECT_NEAR(hits, 5000, 300);
}

TEST(PlatformRandom, ShuffleKeepsEveryElement) {
    Random random(31);
    std::vector<int> empty;
    random.Shuffle(empty.begin(), empty.end());
    std::vector<int> one{7};
    random.Shuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<int> shuffled = deck;
    random.Shuffle(shuffled.begin(), shuffled.end());
    // A shuffle may in principle return the original order; the fixed seed keeps this check
    // repeatable. Sorting back to 0 to 51 then shows that no card was lost or doubled.
    EXPECT_NE(shuffled, deck);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, deck);
}

} // namespace
} // namespace engine
