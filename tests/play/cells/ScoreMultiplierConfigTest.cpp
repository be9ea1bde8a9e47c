/*
 * Feeds remote "ScoreModeMultiplierConfig" texts to a level design store and checks what the store
 * makes of them. The parameterised test applies one JSON text per case to a fresh store, then
 * compares the plain members, the level list and the logged error. The last test sends several
 * texts in a row to one store, so each works on what the one before left behind. The log capture
 * has to exist before a text is applied, as the errors are looked up in it afterwards.
 */
#include "engine/core/Log.h"
#include "play/levels/LevelDesign.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cells_tests {
namespace {

using Store = LevelDesign::LevelDesign;

// A remote "ScoreModeMultiplierConfig" read loosely: what each member gives and
// whether the level list survives.
struct ConfigCase {
    const char* Name;
    const char* Json;
    int Base;
    int MaxValue;
    int MinMoves;
    // nullopt means no usable list was given, which is logged as an error; an empty vector is a
    // list that was there but names no level. Neither switches level 5 on.
    std::optional<std::vector<int32_t>> Levels;
    bool LevelsError;
};

class ScoreMultiplierConfigTest : public ::testing::TestWithParam<ConfigCase> {
protected:
    Store store;
    engine::LogCapture log;
};

// Level 5 is the only level probed, and the expected answer looks only at the first entry of the
// list. A new case should therefore put 5 first or leave it out.
TEST_P(ScoreMultiplierConfigTest, ReadsMembersLooselyAndNeedsAnArrayOfLevels) {
    const ConfigCase& c = GetParam();
    store.ApplyRemoteTexts({"", "", "", "", "", c.Json});
    const auto& config = store.ScoreModeMultiplierConfig;
    EXPECT_EQ(config.BaseMultiplier, c.Base);
    EXPECT_EQ(config.MultiplierMaxValue, c.MaxValue);
    EXPECT_EQ(config.MinMovesToSpawn, c.MinMoves);
    EXPECT_EQ(config.LevelsActive, c.Levels);
    EXPECT_EQ(log.Contains("ScoreModeMultiplierConfig: levels_with_score_multipliers is not an array."),
              c.LevelsError);
    EXPECT_FALSE(log.Contains("Parse Remote Config")) << "members of the wrong kind are no parse failure";
    // With a list the listed level runs the feature; without one nothing does.
    EXPECT_EQ(store.GetScoreModeMultiplierConfig(5).has_value(), c.Levels && !c.Levels->empty() && c.Levels->front() == 5);
}

// WrongKindsReadLoosely in numbers: the text "50" reads as 50, true as 0, and 2.9 is cut to 2. In
// its list "6" and null are dropped while 8.0 counts as 8, which gives {5, 8}. A number written as
// text thus counts for a plain member but not for a list entry.
INSTANTIATE_TEST_SUITE_P(
    Remote, ScoreMultiplierConfigTest,
    ::testing::Values(
        ConfigCase{"Complete",
                   R"({"base_multiplier_score_amount": 50, "score_multipliers_max_value": 4,
                       "score_multipliers_min_moves_to_spawn": 2, "levels_with_score_multipliers": [5, 7]})",
                   50, 4, 2, std::vector<int32_t>{5, 7}, false},
        ConfigCase{"MissingMembersAreZero", R"({"levels_with_score_multipliers": [5]})", 0, 0, 0,
                   std::vector<int32_t>{5}, false},
        ConfigCase{"WrongKindsReadLoosely",
                   R"({"base_multiplier_score_amount": "50", "score_multipliers_max_value": true,
                       "score_multipliers_min_moves_to_spawn": 2.9, "levels_with_score_multipliers": [5, "6", null, 8.0]})",
                   50, 0, 2, std::vector<int32_t>{5, 8}, false},
        ConfigCase{"NullMembersAreAbsent",
                   R"({"base_multiplier_score_amount": null, "score_multipliers_max_value": {"a": 1},
                       "levels_with_score_multipliers": []})",
                   0, 0, 0, std::vector<int32_t>{}, false},
        ConfigCase{"LevelsAsNumberSwitchesOff",
                   R"({"base_multiplier_score_amount": 50, "levels_with_score_multipliers": 5})", 50, 0, 0,
                   std::nullopt, true},
        ConfigCase{"LevelsAsTextSwitchesOff", R"({"levels_with_score_multipliers": "5,7"})", 0, 0, 0, std::nullopt,
                   true},
        ConfigCase{"LevelsMissingSwitchesOff", R"({"score_multipliers_max_value": 3})", 0, 3, 0, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ScoreMultiplierRemoteConfig, ALaterBadLevelListTurnsARunningFeatureOff) {
    Store store;
    engine::LogCapture log;
    store.ApplyRemoteTexts({"", "", "", "", "", R"({"levels_with_score_multipliers": [5]})"});
    ASSERT_TRUE(store.GetScoreModeMultiplierConfig(5));
    // An object in place of the list has to remove the earlier [5], not leave it standing, so
    // level 5 stops running.
    store.ApplyRemoteTexts({"", "", "", "", "", R"({"levels_with_score_multipliers": {"5": true}})"});
    EXPECT_FALSE(store.GetScoreModeMultiplierConfig(5));

    // A value that is not an object at all is a parse failure, logged by key.
    store.ApplyRemoteTexts({"", "", "", "", "", "[5]"});
    EXPECT_TRUE(log.Contains("Parse Remote Config ScoreModeMultiplierConfig error: "));
}

} // namespace
} // namespace cells_tests
