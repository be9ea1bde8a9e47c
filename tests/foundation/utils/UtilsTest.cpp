/*
 * Checks the game's small helper functions against fixed inputs and fixed seeds. The random
 * helpers that are compared or counted draw from one shared generator, so a test that depends on a
 * sequence seeds it just before drawing and does not rely on which test ran earlier. Repeatability
 * is shown by seeding twice with the same number and comparing the results. Coverage is shown by
 * drawing many times into a set, which reveals forbidden values as well as missing ones.
 */
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/SkillButtonID.h"
#include "foundation/utils/Corvend/ColorUtils.h"
#include "foundation/utils/Corvend/Extensions.h"
#include "foundation/utils/Corvend/RandomUtil.h"
#include "foundation/utils/Corvend/VectorUtils.h"
#include "foundation/utils/EnumUtilsCustom.h"
#include "foundation/utils/MathUtils.h"
#include "foundation/utils/RandomUtils.h"
#include "foundation/utils/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

namespace {

struct RoundedCase {
    int I, J;
    std::vector<Vector2Int> Expected;
};

// Vector equality also compares order, so the neighbours must come row by row and, within a row,
// same column first, then left, then right. Both bounds are inclusive: for (8, 8) row 9 and column
// 9 fall away, which leaves (7, 8), (7, 7) and (8, 7). The cell itself is not listed.
TEST(FoundationUtilsTest, RoundedIdsKeepOrderAndDropOutsidePositions) {
    const RoundedCase cases[] = {
        {0, 0, {{0, 1}, {1, 0}, {1, 1}}},
        {4, 4, {{3, 4}, {3, 3}, {3, 5}, {4, 3}, {4, 5}, {5, 4}, {5, 3}, {5, 5}}},
        {8, 8, {{7, 8}, {7, 7}, {8, 7}}},
        {0, 4, {{0, 3}, {0, 5}, {1, 4}, {1, 3}, {1, 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetRoundedIds(c.I, c.J, 0, 8), c.Expected) << "(" << c.I << ", " << c.J << ")";
}

TEST(FoundationUtilsTest, RandomIndexListHoldsEveryCellOnceWithoutTheExcluded) {
    std::vector<int> all = Utils::GetRandomIndexList(9, 9, {});
    // The order is random, so a sorted copy is compared with 0 to 80; a duplicate or a gap would
    // both show up there.
    std::vector<int> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(81);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);

    // Index 40 is row 4, column 4 of the 9 by 9 grid, since 4 * 9 + 4 = 40.
    std::vector<int> without = Utils::GetRandomIndexList(9, 9, {40});
    EXPECT_EQ(without.size(), 80u);
    EXPECT_EQ(std::count(without.begin(), without.end(), 40), 0);

    // Rows 1..2, columns 3..4 of a 5-column grid.
    std::vector<int> part = Utils::GetRandomIndexList(1, 3, 3, 5, {});
    // An index is row * 5 + column, so the part runs from 1 * 5 + 3 = 8 to 2 * 5 + 4 = 14.
    std::sort(part.begin(), part.end());
    EXPECT_EQ(part, (std::vector<int>{8, 9, 13, 14}));
}

TEST(FoundationUtilsTest, TrackingNames) {
    EXPECT_EQ(Utils::ToTrackingString(GameMode::DailyPuzzle), "challenge");
    EXPECT_EQ(Utils::ToTrackingString(GameMode::Mode9X9LevelBase), "journey");
    EXPECT_EQ(Utils::ToTrackingString(GameMode::Mode9x9Normal), "classic");
    EXPECT_EQ(Utils::ToTrackingString(GameMode::Tutorial), "classic");
    // A mode made from a bare number must still get a name, the same fallback that Tutorial gets.
    EXPECT_EQ(Utils::ToTrackingString(static_cast<GameMode>(42)), "classic");
}

// Only the gems get the UI suffix; Block, TimeBomb and Empty keep their plain names. The row and
// column rubies lose their direction here, so a tag cannot be turned back into a BlockID.
TEST(FoundationUtilsTest, SpriteTagsOfGemsEndInUIAndRubiesShareOne) {
    const std::pair<BlockID, const char*> cases[] = {
        {BlockID::Ruby, "RubyUI"},   {BlockID::RubyC, "RubyUI"},      {BlockID::RubyR, "RubyUI"},
        {BlockID::Gold, "GoldUI"},   {BlockID::Pearl, "PearlUI"},     {BlockID::Sapphire, "SapphireUI"},
        {BlockID::Diamond, "DiamondUI"}, {BlockID::Block, "Block"},   {BlockID::TimeBomb, "TimeBomb"},
        {BlockID::Empty, "Empty"},
    };
    for (const auto& [id, tag] : cases) EXPECT_EQ(Utils::GetBlockSpriteTagUI(id), tag);
}

TEST(FoundationUtilsTest, RequestedRubyBecomesRowOrColumnRubyOthersUnchanged) {
    engine::Random::Shared().Seed(7);
    std::set<BlockID> seen;
    // The fixed seed makes these 64 draws the same on each run, so seeing both rubies is not left
    // to luck. Plain Ruby must not come back.
    for (int i = 0; i < 64; ++i) seen.insert(Utils::GetFinalBlockId(BlockID::Ruby));
    EXPECT_EQ(seen, (std::set<BlockID>{BlockID::RubyC, BlockID::RubyR}));
    EXPECT_EQ(Utils::GetFinalBlockId(BlockID::RubyC), BlockID::RubyC);
    EXPECT_EQ(Utils::GetFinalBlockId(BlockID::Gold), BlockID::Gold);
}

TEST(FoundationUtilsTest, ShuffleIsAPermutationRepeatableFromASeed) {
    std::vector<int> base(20);
    std::iota(base.begin(), base.end(), 0);
    engine::Random::Shared().Seed(99);
    std::vector<int> first = base;
    Utils::Shuffle(first);
    // Seeding again rewinds the shared generator, so the second shuffle sees the same draws as the
    // first.
    engine::Random::Shared().Seed(99);
    std::vector<int> second = base;
    Utils::Shuffle(second);
    EXPECT_EQ(first, second);
    // A shuffle may legally return its input, so this check holds for the chosen seed and may need
    // another look if the seed or the draw order changes.
    EXPECT_NE(first, base);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), base.begin()));

    // A single element has nothing to swap with and must come through unchanged.
    std::vector<int> one{5};
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(FoundationUtilsTest, ShuffleDrawsFromTheTopDown) {
    // With n = 2 the single draw k in [0, 2) decides: k = 0 swaps, k = 1 keeps.
    engine::Random probe(3);
    // The shared generator gets the probe's seed, so the probe's first Range(0, 2) foretells the
    // one draw inside Shuffle. An additional draw ahead of it, or another range, would break the
    // prediction.
    engine::Random::Shared().Seed(3);
    int k = probe.Range(0, 2);
    std::vector<char> pair{'a', 'b'};
    Utils::Shuffle(pair);
    EXPECT_EQ(pair, k == 0 ? (std::vector<char>{'b', 'a'}) : (std::vector<char>{'a', 'b'}));
}

struct Record {
    std::vector<int> Values;
    std::string Name;
};

TEST(FoundationUtilsTest, DeepCloneIsIndependentAndEmptyStaysEmpty) {
    auto original = std::make_shared<Record>(Record{{1, 2}, "run"});
    std::shared_ptr<Record> copy = Utils::DeepClone(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), original.get());
    // Growing the copy's vector must leave the original at two values, which a clone sharing its
    // storage would not do.
    copy->Values.push_back(3);
    EXPECT_EQ(original->Values.size(), 2u);
    // A null pointer gives null back instead of a default Record.
    EXPECT_EQ(Utils::DeepClone(std::shared_ptr<Record>()), nullptr);
}

// The weights 1, 0 and 3 add up to 4, so 2000 draws should give about 500 for index 0 and 1500 for
// index 2. The limits of 300 and 1200 leave room for chance.
TEST(FoundationRandomUtilsTest, ZeroWeightIsNeverChosen) {
    engine::Random::Shared().Seed(1);
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) ++counts[RandomUtils::GetRandomIndex({1, 0, 3})];
    // count() looks without inserting, whereas counts[1] would create the very key that must be
    // absent.
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_GT(counts[0], 300);
    EXPECT_GT(counts[2], 1200);
}

TEST(FoundationRandomUtilsTest, EmptyListIsAnErrorAndMinusOne) {
    engine::LogCapture log;
    EXPECT_EQ(RandomUtils::GetRandomIndex({}), -1);
    EXPECT_EQ(log.Count("Error selecting random index."), 1u);
}

TEST(FoundationEnumUtilsCustomTest, DrawsOnlyValuesNotExcepted) {
    engine::Random::Shared().Seed(5);
    std::set<SkillButtonID> seen;
    for (int i = 0; i < 200; ++i) seen.insert(EnumUtilsCustom::Random<SkillButtonID>(SkillButtonID::BREAK));
    // Set equality proves two things at once: BREAK was never drawn, and each of the four other
    // values can be.
    EXPECT_EQ(seen, (std::set<SkillButtonID>{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE,
                                             SkillButtonID::SHAKE}));
}

TEST(FoundationEnumUtilsCustomTest, EverythingExceptedIsAnErrorAndZero) {
    engine::LogCapture log;
    SkillButtonID drawn = EnumUtilsCustom::Random<SkillButtonID>(SkillButtonID::UNDO, SkillButtonID::REROLL,
                                                                 SkillButtonID::ROTATE, SkillButtonID::BREAK,
                                                                 SkillButtonID::SHAKE);
    // UNDO is itself excepted here, so the returned value alone does not tell a caller that the
    // draw failed; the logged error does.
    EXPECT_EQ(drawn, SkillButtonID::UNDO);
    EXPECT_EQ(log.Count("Can not get random values of enum SkillButtonID"), 1u);
}

// At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8, so y = 3.75 + 3.75 = 7.5. The quadratic
// weights are 1/4, 1/2, 1/4, so x = 10 / 4 = 2.5 and y = 10 / 2 = 5.
TEST(FoundationMathUtilsTest, CurvesPassThroughTheirEnds) {
    engine::Vector3 p0{0, 0, 0}, p1{0, 10, 0}, p2{10, 10, 0}, p3{10, 0, 0};
    EXPECT_EQ(MathUtils::CalculateBezierCurvePoint(0, p0, p1, p2, p3), p0);
    EXPECT_EQ(MathUtils::CalculateBezierCurvePoint(1, p0, p1, p2, p3), p3);
    engine::Vector3 mid = MathUtils::CalculateBezierCurvePoint(0.5f, p0, p1, p2, p3);
    EXPECT_FLOAT_EQ(mid.x, 5);
    EXPECT_FLOAT_EQ(mid.y, 7.5f);
    engine::Vector3 quad = MathUtils::CalculateQuadraticBezierPoint(0.5f, p0, p1, p3);
    EXPECT_FLOAT_EQ(quad.x, 2.5f);
    EXPECT_FLOAT_EQ(quad.y, 5);
}

TEST(FoundationMathUtilsTest, RandomControlPointStaysWithinItsWidenedBox) {
    engine::Random::Shared().Seed(11);
    for (int i = 0; i < 100; ++i) {
        // The third argument widens the box on both sides: x from 0..10 to -1..11, y from 0..20 to
        // -2..22. With no depth and no widening, z stays exactly 0.
        engine::Vector3 p = MathUtils::CreateRandomControlPoint({0, 0, 0}, {10, 20, 0}, {1, 2, 0});
        EXPECT_GE(p.x, -1);
        EXPECT_LE(p.x, 11);
        EXPECT_GE(p.y, -2);
        EXPECT_LE(p.y, 22);
        EXPECT_EQ(p.z, 0);
    }
}

// The upper bound is exclusive, so 3 to 10 offers seven values.
TEST(FoundationCorvendUtilsTest, NonRepeatingNumbersAreDistinctAndInRange) {
    engine::Random::Shared().Seed(21);
    std::vector<int> drawn = Corvend::Utils::RandomUtil::GetNonRepeatingRandomNumbers(3, 10, 4);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 4u);
    for (int n : drawn) {
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 10);
    }
    // Asking for ten out of three values yields the three there are, and a negative count yields
    // none, so callers must not assume the size they asked for.
    EXPECT_EQ(Corvend::Utils::RandomUtil::GetNonRepeatingRandomNumbers(0, 3, 10).size(), 3u);
    EXPECT_TRUE(Corvend::Utils::RandomUtil::GetNonRepeatingRandomNumbers(0, 3, -1).empty());
}

// Both lists start equal and are shuffled from the same seed, so they differ if this shuffle takes
// its numbers from anywhere but the shared generator.
TEST(FoundationCorvendUtilsTest, ExtensionsShuffleFollowsTheGameSeed) {
    std::vector<int> a(12), b(12);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    engine::Random::Shared().Seed(4);
    Corvend::Utils::Extensions::Shuffle(a);
    engine::Random::Shared().Seed(4);
    Corvend::Utils::Extensions::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST(FoundationCorvendUtilsTest, ReplacedComponents) {
    EXPECT_EQ(Corvend::Utils::ColorUtils::WithNewA({0.1f, 0.2f, 0.3f, 1}, 0.5f), engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Corvend::Utils::VectorUtils::WithNewX(engine::Vector3{1, 2, 3}, 9), engine::Vector3(9, 2, 3));
}

} // namespace
