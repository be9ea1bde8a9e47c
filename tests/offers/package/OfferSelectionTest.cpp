/*
 * Checks how an offer is chosen and paid out, from link text to stored state. A link template is
 * filled from parameters, a rotation walks a pattern of sources and asks a callback for a verdict
 * on the source at its cursor, a level condition opens or holds back a request, and earned events
 * are matched to reward groups. Those tests build their own objects on the stack. The state store
 * tests share a fixture instead, because the store writes through the process-wide Preferences
 * instance, which has to be opened first and emptied afterwards.
 */
#include "engine/platform/Preferences.h"
#include "offers/package/Core/LinkResolver.h"
#include "offers/package/Flow/LevelCondition.h"
#include "offers/package/Flow/OfferRewardGrouping.h"
#include "offers/package/Flow/OfferRotation.h"
#include "offers/package/Flow/OfferSourceStateStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Pemrak::ExternalOffers;
using Flow::OfferRotation;
using Verdict = OfferRotation::Verdict;

TEST(LinkResolverTest, UnknownPlaceholdersDropTheirQueryItemButStayInTheBase) {
    const Core::LinkResolver::Parameters parameters{{"adid", "a&b c"}, {"source", "alpha"}};
    // The value of adid goes in raw, with its ampersand and blank unescaped. The items gaid={gaid}
    // and {other} disappear together with their separators, while {other} in the path stays as
    // written.
    EXPECT_EQ(Core::LinkResolver::Resolve("https://x/{source}/{other}?uid={adid}&gaid={gaid}&x=1&{other}", parameters),
              "https://x/alpha/{other}?uid=a&b c&x=1");
    // A question mark with no items left behind it is dropped too.
    EXPECT_EQ(Core::LinkResolver::Resolve("https://x/{source}?", parameters), "https://x/alpha");
    EXPECT_EQ(Core::LinkResolver::Resolve("https://x?&&", parameters), "https://x");
    // Without the closing brace this is plain text, although "source" is a known parameter.
    EXPECT_EQ(Core::LinkResolver::Resolve("https://x/{source", parameters), "https://x/{source");
    EXPECT_EQ(Core::LinkResolver::Resolve("", parameters), "");
}

TEST(OfferRotationTest, ACappedSourceLeavesEveryPlaceInThePattern) {
    OfferRotation rotation;
    rotation.Rebuild({"a", "b", "a"}, nullptr);
    auto show = [](const std::string&) { return Verdict::Show; };
    EXPECT_EQ(rotation.TryPickNext(show), "a");
    // The limit of 1 is reached by this first show, so both places of "a" go and the pattern a, b,
    // a shrinks to b.
    rotation.CommitShow("a", 1);
    EXPECT_EQ(rotation.Pattern(), std::vector<std::string>{"b"});
    EXPECT_EQ(rotation.TryPickNext(show), "b");
}

TEST(OfferRotationTest, SkipsEndAPassAndRemovalsRestartIt) {
    OfferRotation rotation;
    rotation.Rebuild({"a", "b"}, nullptr);
    std::vector<std::string> asked;
    auto classify = [&asked](const std::string& s) {
        asked.push_back(s);
        return s == "a" ? Verdict::Skip : Verdict::Remove;
    };
    EXPECT_EQ(rotation.TryPickNext(classify), std::nullopt);
    // "a" is skipped, then "b" is removed, which starts a new pass over the remaining pattern.
    // That pass asks "a" again, is skipped to its end and gives no pick.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_THROW(rotation.TryPickNext(nullptr), std::invalid_argument);
}

TEST(OfferRotationTest, RemovingTheSourceUnderTheLastPlaceWrapsToTheStart) {
    OfferRotation rotation;
    rotation.Rebuild({"a", "b", "c"}, [](const std::string& s) { return s != ""; });
    // Two steps take the cursor from 0 to 2, the place of "c". Once "c" is gone the pattern has
    // two places, so 2 would point past the end.
    rotation.AdvanceCursor();
    rotation.AdvanceCursor();
    rotation.RemoveSource("c");
    EXPECT_EQ(rotation.Cursor(), 0);
}

TEST(LevelConditionTest, PlacementsThenEveryNLevelsAfterTheLastListed) {
    struct Case {
        std::vector<int32_t> Placements;
        int32_t Repeat;
        Flow::OfferCallValue Level;
        bool Open;
    };
    // Beyond the listed levels, the repeat counts from the last list entry: 10 + 4 opens 14 but
    // not 12. Last means list order, not the largest, so {10, 3} opens 7 = 3 + 4. A repeat of 0
    // leaves 11 open after 10, and an empty list counts from 0. Text is trimmed and may carry a
    // plus sign, and 8.9 is cut to 8, since rounding to 9 would close a repeat of 2.
    const Case cases[] = {
        {{3, 5, 10}, 4, 14, true},     {{3, 5, 10}, 4, 12, false}, {{3, 5, 10}, 4, 5, true},
        {{3, 5, 10}, 0, 11, true},     {{}, 3, 6, true},           {{}, 3, 7, false},
        {{}, 3, 0, true},              {{10, 3}, 4, 7, true},      {{10, 3}, 4, 5, false},
        {{10, 3}, 4, 10, true},        {{}, 3, std::string("12"), true}, {{}, 3, std::string("12a"), false},
        {{}, 3, std::string(" +9 "), true}, {{}, 1, int64_t(4294967299), true}, {{}, 2, 8.9, true},
    };
    const Flow::LevelCondition condition;
    for (const Case& c : cases) {
        Configs::OffersRemoteConfig config;
        config.LevelPlacements = c.Placements;
        config.RepeatEveryNLevels = c.Repeat;
        const Flow::OfferCallData data{{"level", c.Level}};
        // The message gives the index of the held alternative, which tells the text, integer and
        // fractional rows apart.
        EXPECT_EQ(condition.IsOpen({config, data}), c.Open) << c.Level.index() << " repeat " << c.Repeat;
    }
    Configs::OffersRemoteConfig config;
    const Flow::OfferCallData none;
    EXPECT_FALSE(condition.Applies({config, none})) << "a request without a level is not held back by it";
}

TEST(OfferRewardGroupingTest, OnlyCompleteGroupsAreGrantedWithTheirClaimIdsInGroupOrder) {
    Configs::OffersRemoteConfig config;
    Configs::OfferSourceSettings source;
    source.SourceId = "s";
    // A group lists its event ids first and then its rewards. The third group has an event but no
    // reward, so it can complete without giving anything.
    source.RewardGroups = {{{"e1", "e2"}, {OfferRewardEntry("Coin", 5)}}, {{"e3"}, {OfferRewardEntry("Coin", 1)}}, {{"e4"}, {}}};
    config.Sources = {source};
    std::vector<std::string> unconfigured;
    auto note = [&unconfigured](const EligibleReward& r) { unconfigured.push_back(r.RewardId); };

    // Group one needs e1 and e2, so e1 alone grants nothing. It is not reported as unconfigured
    // either: the list checked at the end holds r4 alone.
    std::vector<EligibleReward> onlyFirst{{"r1", "s", "e1"}};
    EXPECT_TRUE(Flow::OfferRewardGrouping::BuildGrants(&config, &onlyFirst, note).empty());

    // The rewards arrive out of group order on purpose: r2 comes before r1, yet the claim ids must
    // follow e1, e2.
    std::vector<EligibleReward> rewards{{"r2", "s", "e2"}, {"r3a", "s", "e3"}, {"r1", "s", "e1"}, {"r3b", "s", "e3"}, {"r4", "s", "e4"}};
    auto grants = Flow::OfferRewardGrouping::BuildGrants(&config, &rewards, note);
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_EQ(grants[0].EventId, "e2");
    EXPECT_EQ(grants[0].ClaimIds, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(grants[1].ClaimIds, std::vector<std::string>{"r3b"}) << "the later id of a repeated event";
    EXPECT_EQ(unconfigured, std::vector<std::string>{"r4"});
    EXPECT_THROW(Flow::OfferRewardGrouping::BuildGrants(nullptr, &rewards, note), std::invalid_argument);
}

class OfferSourceStateStoreTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the folder already exists when the
    // preferences file is opened in it.
    OfferSourceStateStoreTest() { engine::Preferences::Open(folder.Path() / "prefs.json"); }
    ~OfferSourceStateStoreTest() override { engine::Preferences::Instance().DeleteAll(); }
    testing_support::TempFolder folder{"tilvaro-offers-state"};
    Flow::OfferSourceStateStore store;
};

TEST_F(OfferSourceStateStoreTest, KeysAreHashedAndValuesBase64) {
    const std::string key = Flow::OfferSourceStateStore::DeriveKey("alpha", "has_seen_popup");
    EXPECT_EQ(key.size(), 36u);
    EXPECT_EQ(key.rfind("peo_", 0), 0u);
    // The search starts at 4 to step over the prefix, which has letters outside the hexadecimal
    // digits. The 32 characters after it make up the length of 36.
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 4), std::string::npos);
    EXPECT_NE(key, Flow::OfferSourceStateStore::DeriveKey("alpha", "last_interaction"));
    store.SetHasSeenPopup("alpha", true);
    EXPECT_EQ(engine::Preferences::Instance().GetString(key), "MQ==");
    EXPECT_TRUE(store.GetHasSeenPopup("alpha"));
    const DateTime when = DateTime::FromParts(2026, 3, 4, 5, 6, 7);
    store.SetLastInteractionUtc("alpha", when);
    EXPECT_EQ(store.GetLastInteractionUtc("alpha"), when);
}

TEST_F(OfferSourceStateStoreTest, UnreadableValuesReadAsNothingRecorded) {
    const std::string key = Flow::OfferSourceStateStore::DeriveKey("alpha", "last_interaction");
    // Whichever step refuses the text, the getter answers with the minimum date instead of
    // throwing, so a damaged entry looks like a source without any interaction.
    for (const char* stored : {"not base64!", "YWJj", "LTU=", "OTk5OTk5OTk5OTk5OTk5OTk5OTk5OQ==", "MQ=x"}) {
        engine::Preferences::Instance().SetString(key, stored);
        EXPECT_EQ(store.GetLastInteractionUtc("alpha"), DateTime::MinValue()) << stored;
    }
    // Two bytes fill three characters, so one padding sign completes the block of four.
    EXPECT_EQ(Flow::OfferSourceStateStore::Base64Decode("TWE="), std::optional<std::string>("Ma"));
    EXPECT_EQ(Flow::OfferSourceStateStore::Base64Encode("Ma"), "TWE=");
}

} // namespace
