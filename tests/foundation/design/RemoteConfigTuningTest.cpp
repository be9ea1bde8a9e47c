/*
 * Tests how each remote tuning text is read into its design record, mostly through tables of text,
 * expected values and expected log line. Earlier values are put in place first, then a single text
 * is applied, so a result shows whether a record was kept, reset or changed. The blocks do not
 * share one rule: plain objects fall back to zeros or defaults, the starter pack and offer popup
 * ignore values that are not positive, the coupon list is replaced whole, and the booster list is
 * read entry by entry.
 */
#include "RemoteConfigTestFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using foundation_tests::RemoteConfigFixture;
using C = GameConfigController;
using Values = std::vector<int>;

// Describes the four blocks that follow the same reading rule as data, so that one test can run
// the same texts against each of them.
class RemoteConfigTuningTest : public RemoteConfigFixture {
protected:
    // A block's record, flattened to numbers (flags as 0 or 1), with a way to put earlier values in place.
    struct Block {
        const char* Name;
        Text Key;
        std::function<Values(const Design::DesignData&)> Read;
        std::function<void(Design::DesignData&)> SetPrevious;
        // Has to match what SetPrevious writes, and has to differ from Defaults and from zeros, so
        // that the three possible outcomes can be told apart.
        Values Previous;
        Values Defaults;
    };

    // The order matters: MembersAreReadByTheirKindAndAnErrorKeepsWhatCameBefore takes the first
    // block as the score system.
    static std::vector<Block> ObjectBlocks() {
        return {
            {"JourneyScoreSystemConfig", &C::JourneyScoreSystemConfig,
             [](const Design::DesignData& d) {
                 const auto& c = d.JourneyScoreSystemConfig;
                 // Listed in the order in which the members are assigned, so after an error the
                 // values before it are new and those from it onwards are the earlier ones.
                 return Values{c.BaseScorePerLine, c.EnableCombo, c.MoveToResetCombo, c.FullGridClearScore};
             },
             [](Design::DesignData& d) { d.JourneyScoreSystemConfig = {7, false, 8, 9}; }, {7, 0, 8, 9}, {100, 1, 1, 1000}},
            {"GameplayFeedbackSystemConfig", &C::GameplayFeedbackSystemConfig,
             [](const Design::DesignData& d) {
                 const auto& c = d.GameplayFeedbackSystemConfig;
                 return Values{c.EnableCombo, c.EnablePerformance, c.FeedbackThreshold, c.FeedbackParticleThreshold};
             },
             [](Design::DesignData& d) { d.GameplayFeedbackSystemConfig = {false, false, 7, 8}; }, {0, 0, 7, 8}, {1, 1, 2, 3}},
            {"BlockColorConfig", &C::BlockColorConfig,
             [](const Design::DesignData& d) { return Values{d.BlockColorConfig.MinColor, d.BlockColorConfig.MaxColor}; },
             [](Design::DesignData& d) { d.BlockColorConfig = {7, 8}; }, {7, 8}, {3, 6}},
            {"IntersAdShowAt", &C::IntersAdShowAt,
             [](const Design::DesignData& d) {
                 return Values{d.IntersAdConfig.ShowAtJourneyLevel, d.IntersAdConfig.ShowAtClassicPlayTimes};
             },
             [](Design::DesignData& d) { d.IntersAdConfig = {7, 8}; }, {7, 8}, {0, 0}},
        };
    }

    // Applies the text to earlier values; what the block holds afterwards.
    Values Apply(const Block& block, const std::string& text) {
        // Restoring the earlier values on each call keeps one case from leaking into the next.
        block.SetPrevious(*design);
        ApplyOnly(block.Key, text);
        return block.Read(*design);
    }
};

TEST_F(RemoteConfigTuningTest, WithoutRemoteTextsTheRecordsKeepTheirDefaults) {
    engine::LogCapture log;
    design->ApplyRemoteConfig();
    for (const Block& block : ObjectBlocks()) EXPECT_EQ(block.Read(*design), block.Defaults) << block.Name;
    EXPECT_EQ(design->BoosterConfig.ShakeBlastedBlocks, 5);
    EXPECT_EQ(design->BoostersInUse.BoosterIdsInUse,
              (std::vector<SkillButtonID>{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE, SkillButtonID::BREAK}));
    // Having no remote text is a normal state, so it must not log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteConfigTuningTest, ObjectBlocksReadByTheLooseRule) {
    for (const Block& block : ObjectBlocks()) {
        // Sized by the block, since two of them have four members and two have two.
        const Values zeros(block.Defaults.size(), 0);
        struct Case {
            std::string Text;
            Values Expected;
            const char* Logged;
        };
        // There are three outcomes. An object or a list without the known members sets zeros, not
        // defaults; a bare value or null restores the defaults; text that does not parse leaves
        // the record alone and logs. For the score block that means {0, 0, 0, 0}, {100, 1, 1,
        // 1000} and {7, 0, 8, 9}. The last text is 100000 nested lists, which a depth limit must
        // refuse.
        const Case cases[] = {
            {"{}", zeros, nullptr},
            {"[]", zeros, nullptr},
            {"[1, {\"a\": 2}]", zeros, nullptr},
            {"5", block.Defaults, nullptr},
            {"\"text\"", block.Defaults, nullptr},
            {"null", block.Defaults, nullptr},
            {"false", block.Defaults, nullptr},
            {"{oops", block.Previous, "[DesignData] ApplyRemoteConfig: [json.exception.parse_error"},
            {"{\"a\": 1} trailing", block.Previous, "[DesignData] ApplyRemoteConfig: "},
            {std::string(100000, '[') + std::string(100000, ']'), block.Previous, "the text nests deeper than"},
        };
        for (const Case& c : cases) {
            engine::LogCapture log;
            EXPECT_EQ(Apply(block, c.Text), c.Expected) << block.Name << " " << c.Text;
            if (c.Logged) EXPECT_EQ(log.Count(c.Logged), 1u) << block.Name << " " << c.Text;
            else EXPECT_TRUE(log.Lines().empty()) << block.Name << " " << c.Text;
        }
    }
}

// Members are assigned in order; one that cannot be read ends the block and
// what was assigned before it stays.
TEST_F(RemoteConfigTuningTest, MembersAreReadByTheirKindAndAnErrorKeepsWhatCameBefore) {
    // Copied out, because ObjectBlocks returns a temporary vector.
    const Block score = ObjectBlocks()[0];
    struct Case {
        const char* Text;
        Values Expected;
        const char* Logged;
    };
    // A missing or null member becomes 0, and names are matched with exact case. Text is converted
    // when it holds a number or a flag, so " 60 " gives 60, and 2.9 is cut to 2. On an error the
    // earlier values show through: with 3000000000 as the bonus, the score is 50, the two missing
    // members are 0 and the bonus stays at 9. The value -2147483649 is one below the 32-bit range.
    const Case cases[] = {
        {R"({"base_score_row_col_clear":50,"combo_enabled":true,"amount_of_moves_to_reset_combo":3,"full_grid_clear_bonus":500})",
         {50, 1, 3, 500}, nullptr},
        {R"({"base_score_row_col_clear":50,"combo_enabled":true,"amount_of_moves_to_reset_combo":3})", {50, 1, 3, 0}, nullptr},
        {R"({"Base_Score_Row_Col_Clear":50})", {0, 0, 0, 0}, nullptr},
        {R"({"base_score_row_col_clear":null,"combo_enabled":null})", {0, 0, 0, 0}, nullptr},
        {R"({"base_score_row_col_clear":" 60 ","combo_enabled":"TRUE","amount_of_moves_to_reset_combo":2.9})", {60, 1, 2, 0}, nullptr},
        {R"({"combo_enabled":1,"full_grid_clear_bonus":-5})", {0, 1, 0, -5}, nullptr},
        {R"({"base_score_row_col_clear":50,"combo_enabled":{"on":true}})", {50, 0, 8, 9},
         "JourneyScoreSystemConfig.combo_enabled: expected a flag, got object"},
        {R"({"base_score_row_col_clear":50,"full_grid_clear_bonus":3000000000})", {50, 0, 0, 9},
         "JourneyScoreSystemConfig.full_grid_clear_bonus: number out of range"},
        {R"({"base_score_row_col_clear":-2147483649})", {7, 0, 8, 9}, "JourneyScoreSystemConfig.base_score_row_col_clear: number out of range"},
        {R"({"base_score_row_col_clear":1e300})", {7, 0, 8, 9}, "JourneyScoreSystemConfig.base_score_row_col_clear: number out of range"},
        {R"({"base_score_row_col_clear":"lots"})", {7, 0, 8, 9}, "JourneyScoreSystemConfig.base_score_row_col_clear: \"lots\" is not a number"},
        {R"({"base_score_row_col_clear":[50]})", {7, 0, 8, 9}, "JourneyScoreSystemConfig.base_score_row_col_clear: expected a number, got array"},
        {R"({"combo_enabled":"maybe"})", {0, 0, 8, 9}, "JourneyScoreSystemConfig.combo_enabled: \"maybe\" is not a flag"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Apply(score, c.Text), c.Expected) << c.Text;
        // The message has to name both the block and the member, so that a bad remote value can be
        // traced to its source.
        if (c.Logged) EXPECT_EQ(log.Count(std::string("[DesignData] ApplyRemoteConfig: ") + c.Logged), 1u) << c.Text;
        else EXPECT_TRUE(log.Lines().empty()) << c.Text;
    }
}

TEST_F(RemoteConfigTuningTest, StarterPackAndOfferPopupTakeOnlyMembersAboveZero) {
    // Both records are pointers that the code below dereferences, so the test stops here if an
    // asset did not load.
    ASSERT_TRUE(design->StarterPackData && design->OfferPopupData);
    struct Case {
        Text Key;
        const char* Remote;
        Values Expected;
        bool Logged;
    };
    // Brings both records to one shape for the table. LimitedTime is a float and is scaled by ten
    // to keep one decimal: 24 becomes 240 and 1.5 becomes 15.
    const auto read = [this](Text key) {
        if (key == &C::StarterPackConfig) {
            const auto& s = *design->StarterPackData;
            return Values{s.ClassicPlaytimesActive, s.JourneyLevelActive, static_cast<int>(s.LimitedTime * 10)};
        }
        const auto& o = *design->OfferPopupData;
        return Values{o.ClassicPlaytimesActive, o.JourneyLevelActive, o.RepeatAfterGameplays};
    };
    const Text starter = &C::StarterPackConfig;
    const Text offer = &C::OfferPopupConfig;
    // A member that is missing, null, zero or negative keeps its value, so a remote text cannot
    // reset one to 0. The first row changes the level from 5 to 12 and leaves the time at 24.
    // Members are read in a fixed order, whatever their order in the text: in the last row
    // RepeatAfterGameplays is written first, but the flag given for the journey level ends the
    // block before it is taken.
    const Case cases[] = {
        {starter, R"({"LimitedTime":0,"JourneyLevel":12})", {3, 12, 240}, false},
        {starter, R"({"ClassicPlaytimes":6,"JourneyLevel":-1,"LimitedTime":1.5})", {6, 5, 15}, false},
        {starter, "{}", {3, 5, 240}, false},
        {starter, "[]", {3, 5, 240}, false},
        {starter, "12", {3, 5, 240}, false},
        {starter, "{nope", {3, 5, 240}, true},
        {starter, R"({"ClassicPlaytimes":6,"JourneyLevel":99999999999})", {6, 5, 240}, true},
        {starter, R"({"ClassicPlaytimes":6,"LimitedTime":"soon"})", {6, 5, 240}, true},
        {starter, R"({"ClassicPlaytimes":"six","JourneyLevel":8})", {3, 5, 240}, true},
        {offer, R"({"FirstShowAtClassicPlayTimes":5,"FirstShowAtJourneyLevel":0,"RepeatAfterGameplays":9})", {5, 4, 9}, false},
        {offer, R"({"FirstShowAtJourneyLevel":null})", {2, 4, 3}, false},
        {offer, "\"x\"", {2, 4, 3}, false},
        {offer, R"({"RepeatAfterGameplays":4,"FirstShowAtJourneyLevel":true})", {2, 4, 3}, true},
    };
    for (const Case& c : cases) {
        *design->StarterPackData = {3, 5, 24.f, {}};
        *design->OfferPopupData = {2, 4, 3};
        // Both records were just restored, because members accepted before an error stay and would
        // otherwise reach the next row.
        engine::LogCapture log;
        ApplyOnly(c.Key, c.Remote);
        EXPECT_EQ(read(c.Key), c.Expected) << c.Remote;
        EXPECT_EQ(log.Count("[DesignData] ApplyRemoteConfig: "), c.Logged ? 1u : 0u) << c.Remote;
    }
}

TEST_F(RemoteConfigTuningTest, CouponOccasionsAreReplacedWholeOrKept) {
    ASSERT_TRUE(design->CouponData);
    // Differs from each list in the table, so a kept list cannot be mistaken for a replaced one.
    const std::vector<Design::CouponPresentConfig> previous{{"old", {1, 2}, 0}};
    struct Case {
        const char* Text;
        std::vector<Design::CouponPresentConfig> Expected;
        const char* Logged;
    };
    // The new list takes effect only if each entry can be read: a good first entry is discarded
    // along with a bad second one. An empty list is valid and clears the occasions, while null
    // keeps them and logs. Inside an entry, a missing or null member becomes an empty list or 0.
    // Types are strict here, so the number 7 is not taken as a CouponId, and an object in place of
    // the list is an error.
    const Case cases[] = {
        {R"([{"CouponId":"a","PresentDays":[3,7],"IapBoughtTimesRequirement":1},{"CouponId":"b"}])",
         {{"a", {3, 7}, 1}, {"b", {}, 0}}, nullptr},
        {R"([{"CouponId":"a","PresentDays":null,"IapBoughtTimesRequirement":null}])", {{"a", {}, 0}}, nullptr},
        {"[]", {}, nullptr},
        {"null", previous, "CouponPresentConfigs is null; the current list is kept"},
        {"{}", previous, "CouponPresentConfigs: expected a list, got object"},
        {"4", previous, "CouponPresentConfigs: expected a list, got number"},
        {"[{", previous, "parse_error"},
        {R"([{"CouponId":"a"}, 5])", previous, "CouponPresentConfigs[1]: expected an object, got number"},
        {R"([{"CouponId":"a"}, null])", previous, "CouponPresentConfigs[1]: expected an object, got null"},
        {R"([{"CouponId":7}])", previous, "CouponPresentConfigs[0].CouponId: expected text"},
        {R"([{"CouponId":"a","PresentDays":3}])", previous, "CouponPresentConfigs[0].PresentDays: expected a list"},
        {R"([{"CouponId":"a","PresentDays":[1, 5000000000]}])", previous, "CouponPresentConfigs[0].PresentDays[1]: number out of range"},
    };
    for (const Case& c : cases) {
        design->CouponData->CouponPresentConfigs = previous;
        engine::LogCapture log;
        ApplyOnly(&C::CouponPresentConfigs, c.Text);
        const auto& got = design->CouponData->CouponPresentConfigs;
        // Stops on a size mismatch, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(got.size(), c.Expected.size()) << c.Text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].CouponId, c.Expected[i].CouponId) << c.Text;
            EXPECT_EQ(got[i].PresentDays, c.Expected[i].PresentDays) << c.Text;
            EXPECT_EQ(got[i].IapBoughtTimesRequirement, c.Expected[i].IapBoughtTimesRequirement) << c.Text;
        }
        if (c.Logged) EXPECT_EQ(log.Count(c.Logged), 1u) << c.Text;
        else EXPECT_TRUE(log.Lines().empty()) << c.Text;
    }
}

TEST_F(RemoteConfigTuningTest, TheShakeBoosterTakesItsBlocksFromTheLastShakeEntry) {
    struct Case {
        const char* Text;
        int Expected;
        const char* Logged;
    };
    // Each matching entry overwrites the one before, so 4 followed by 8 ends at 8. An entry
    // without a count sets 0. The id may be the name in exact case or the number 4, also written
    // as text. An element that is a list is skipped, while a bare value or null ends the reading:
    // placed after a good entry it leaves 6, placed first it leaves the earlier 7. A text that is
    // not a list changes nothing and logs nothing.
    const Case cases[] = {
        {R"([{"Id":"SHAKE","NumBlocksToBeRemoved":4},{"Id":"UNDO","NumBlocksToBeRemoved":1},{"Id":"SHAKE","NumBlocksToBeRemoved":8}])", 8, nullptr},
        {R"([{"Id":"SHAKE"}])", 0, nullptr},
        {R"([{"Id":"4","NumBlocksToBeRemoved":6}])", 6, nullptr},
        {R"([{"Id":4,"NumBlocksToBeRemoved":6}])", 6, nullptr},
        {R"([{"Id":"shake","NumBlocksToBeRemoved":6},{"NumBlocksToBeRemoved":6},[],{"Id":"UNDO"}])", 7, nullptr},
        {"[]", 7, nullptr},
        {"{}", 7, nullptr},
        {R"({"Id":"SHAKE","NumBlocksToBeRemoved":6})", 7, nullptr},
        {"3", 7, nullptr},
        {"[{\"Id\":", 7, "parse_error"},
        {R"([{"Id":"SHAKE","NumBlocksToBeRemoved":6}, "SHAKE"])", 6, "BoosterConfig[1]: expected an object, got string"},
        {R"([{"Id":"SHAKE","NumBlocksToBeRemoved":6}, null])", 6, "BoosterConfig[1]: expected an object, got null"},
        {R"([7, {"Id":"SHAKE","NumBlocksToBeRemoved":6}])", 7, "BoosterConfig[0]: expected an object, got number"},
        {R"([{"Id":"SHAKE","NumBlocksToBeRemoved":"many"}])", 7, "BoosterConfig[0].NumBlocksToBeRemoved"},
    };
    for (const Case& c : cases) {
        // 7 is neither the default of 5 nor a value found in the texts' counts, so seeing it again
        // means that nothing was written.
        design->BoosterConfig.ShakeBlastedBlocks = 7;
        engine::LogCapture log;
        ApplyOnly(&C::BoosterConfig, c.Text);
        EXPECT_EQ(design->BoosterConfig.ShakeBlastedBlocks, c.Expected) << c.Text;
        if (c.Logged) EXPECT_EQ(log.Count(c.Logged), 1u) << c.Text;
        else EXPECT_TRUE(log.Lines().empty()) << c.Text;
    }
}

TEST_F(RemoteConfigTuningTest, EachBlockStandsOnItsOwn) {
    // Broken and valid texts are mixed on purpose: the second does not parse and the third fails
    // at its second member, while the blocks around and after them must still be applied.
    holder->JourneyScoreSystemConfig = R"({"base_score_row_col_clear":40})";
    holder->GameplayFeedbackSystemConfig = "{broken";
    holder->BlockColorConfig = R"({"min_block_colors":2,"max_block_colors":"x"})";
    holder->IntersAdShowAt = R"({"JourneyLevel":6,"ClassicPlayTimes":2})";
    holder->BoosterConfig = R"([{"Id":"SHAKE","NumBlocksToBeRemoved":9}])";
    engine::LogCapture log;
    design->ApplyRemoteConfig();
    EXPECT_EQ(design->JourneyScoreSystemConfig.BaseScorePerLine, 40);
    EXPECT_EQ(design->GameplayFeedbackSystemConfig.FeedbackThreshold, 2) << "kept its defaults";
    EXPECT_EQ(design->BlockColorConfig.MinColor, 2) << "what a failing block assigned before its error stays";
    // The failing member keeps its default of 6, while the 2 assigned just before it remains.
    EXPECT_EQ(design->BlockColorConfig.MaxColor, 6);
    EXPECT_EQ(design->IntersAdConfig.ShowAtJourneyLevel, 6);
    EXPECT_EQ(design->IntersAdConfig.ShowAtClassicPlayTimes, 2);
    EXPECT_EQ(design->BoosterConfig.ShakeBlastedBlocks, 9);
    // One line for each of the two failing blocks; the three valid ones log nothing under this
    // prefix.
    EXPECT_EQ(log.Count("[DesignData] ApplyRemoteConfig: "), 2u);
}

} // namespace
