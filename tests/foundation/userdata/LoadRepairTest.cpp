/*
 * Checks what a launch makes of a missing save file, of records in an older shape, and of a device
 * clock that was moved. The table test edits the JSON of a new record, writes it to Current() and
 * inspects what Relaunch() returns. For boosters and refilling items a missing list differs from a
 * present one: the missing list gets starting stock, while a stored list is kept as it is, even
 * when empty. Repairs of this kind have to stay silent in the log.
 */
#include "UserDataTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <regex>

namespace {

using Json = nlohmann::ordered_json;

class FoundationUserDataRepair : public UserDataTest {};

TEST_F(FoundationUserDataRepair, FirstLaunchCreatesANewRecordAndSavesIt) {
    // Has to start before the first Instance() call, which creates and saves the record.
    engine::LogCapture log;
    TilvaroUserData& record = TilvaroUserData::Instance();

    EXPECT_EQ(&record, &TilvaroUserData::Instance());
    // The shape of a random (version 4) UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(record.UserId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << record.UserId;
    EXPECT_EQ(record.CurrentLevel, 0);
    EXPECT_EQ(record.SecuredData.JourneyLevel, 1);
    // A new player starts without boosters, unlike an older record that lacks the list, which is
    // given one each of four kinds.
    EXPECT_TRUE(record.SecuredData.Boosters.empty());
    ASSERT_EQ(record.SecuredData.RestorableItems.size(), 1u);
    EXPECT_EQ(record.SecuredData.RestorableItems[0].ItemId, Design::ItemId::Heart);
    EXPECT_EQ(record.SecuredData.RestorableItems[0].Amount, 5);
    EXPECT_EQ(record.SecuredData.RestorableItems[0].LastRestoreTime, ""); // no trusted time yet
    EXPECT_EQ(record.ScoreMultiplier.LifeTimeMultiplier, 1.f);
    EXPECT_EQ(record.ChallengeScoreModeData.TryNumber, 1);
    EXPECT_FALSE(record.DailyPuzzleData.has_value());
    EXPECT_EQ(record.TrackingData.FirstOpenDate, LocalToday());
    EXPECT_EQ(record.TrackingData.LastOpenDate, LocalToday());

    engine::Preferences stored = StoredPrefs();
    // Both steps are marked as done although there was nothing to take over.
    EXPECT_EQ(stored.GetInt(TilvaroUserData::TakeoverDoneKey), 1);
    EXPECT_EQ(stored.GetInt(TilvaroUserData::LegacyPrefsMovedKey), 1);
    EXPECT_EQ(ReadRecordJson(Current())["UserId"], record.UserId);
    EXPECT_TRUE(log.Lines().empty());

    // The next launch reads the same player back.
    const std::string id = record.UserId;
    // Compared with a copy of the id made before the relaunch, not through the old reference.
    EXPECT_EQ(Relaunch().UserId, id);
}

TEST_F(FoundationUserDataRepair, RecordsOfOlderVersionsGainWhatWasAddedSince) {
    // Change edits the JSON before it is written, and Check looks at the record after it has been
    // loaded.
    struct Case {
        const char* Name;
        std::function<void(Json&)> Change;
        std::function<void(const TilvaroUserData&)> Check;
    };
    using Booster = SkillButtonID;
    const Case cases[] = {
        {"no boosters yet", [](Json& r) { r["SecuredData"].erase("Boosters"); },
         [](const TilvaroUserData& d) {
             const std::vector<Booster> order = {Booster::UNDO, Booster::REROLL, Booster::ROTATE, Booster::BREAK};
             // Exactly four kinds with one piece each, in this order; SHAKE is not among them.
             ASSERT_EQ(d.SecuredData.Boosters.size(), 4u);
             for (size_t i = 0; i < order.size(); ++i) {
                 EXPECT_EQ(d.SecuredData.Boosters[i].Id, order[i]);
                 EXPECT_EQ(d.SecuredData.Boosters[i].Amount, 1);
             }
         }},
        {"boosters kept", [](Json& r) { r["SecuredData"]["Boosters"] = Json::parse(R"([{"Id":"SHAKE","Amount":7}])"); },
         [](const TilvaroUserData& d) {
             ASSERT_EQ(d.SecuredData.Boosters.size(), 1u);
             EXPECT_EQ(d.SecuredData.Boosters[0].Id, Booster::SHAKE);
             EXPECT_EQ(d.SecuredData.Boosters[0].Amount, 7);
         }},
        {"no owned resources at all", [](Json& r) { r.erase("SecuredData"); },
         [](const TilvaroUserData& d) {
             // With the whole part missing the player is treated like a new one and gets no
             // boosters. The one-of-each stock is for a record that has SecuredData but no list in
             // it.
             EXPECT_TRUE(d.SecuredData.Boosters.empty());
             ASSERT_EQ(d.SecuredData.RestorableItems.size(), 1u);
             EXPECT_EQ(d.SecuredData.RestorableItems[0].Amount, 5);
             EXPECT_EQ(d.SecuredData.JourneyLevel, 1);
         }},
        {"journey level of old versions", [](Json& r) { r["CurrentLevel"] = 12; },
         [](const TilvaroUserData& d) {
             // The level is moved, not copied: JourneyLevel takes the 12 and CurrentLevel falls
             // back to 0.
             EXPECT_EQ(d.SecuredData.JourneyLevel, 12);
             EXPECT_EQ(d.CurrentLevel, 0);
         }},
        {"journey level already moved", [](Json& r) { r["CurrentLevel"] = 12; r["SecuredData"]["JourneyLevel"] = 5; },
         [](const TilvaroUserData& d) {
             // A JourneyLevel of 5 shows that the move is behind this player, so the 12 neither
             // overwrites it, though it is higher, nor gets cleared.
             EXPECT_EQ(d.SecuredData.JourneyLevel, 5);
             EXPECT_EQ(d.CurrentLevel, 12);
         }},
        {"pending coins", [](Json& r) { r["SecuredData"]["Coin"] = 10; r["SecuredData"]["PendingCoin"] = 30; },
         [](const TilvaroUserData& d) {
             // 10 + 30 = 40. The pending amount has to drop to 0 in the same step, or the next
             // launch would add the 30 again.
             EXPECT_EQ(d.SecuredData.Coin, 40);
             EXPECT_EQ(d.SecuredData.PendingCoin, 0);
         }},
        {"no refilling items", [](Json& r) { r["SecuredData"].erase("RestorableItems"); },
         [](const TilvaroUserData& d) {
             // A missing list gets the starting entry of 5 hearts, while the next case shows that
             // a list stored as empty stays empty.
             ASSERT_EQ(d.SecuredData.RestorableItems.size(), 1u);
             EXPECT_EQ(d.SecuredData.RestorableItems[0].ItemId, Design::ItemId::Heart);
             EXPECT_EQ(d.SecuredData.RestorableItems[0].Amount, 5);
         }},
        {"refilling items emptied", [](Json& r) { r["SecuredData"]["RestorableItems"] = Json::array(); },
         [](const TilvaroUserData& d) { EXPECT_TRUE(d.SecuredData.RestorableItems.empty()); }},
        {"zero multiplier", [](Json& r) { r["ScoreMultiplier"]["LifeTimeMultiplier"] = 0; },
         [](const TilvaroUserData& d) { EXPECT_EQ(d.ScoreMultiplier.LifeTimeMultiplier, 1.f); }},
        {"no multiplier", [](Json& r) { r.erase("ScoreMultiplier"); },
         [](const TilvaroUserData& d) {
             // A missing part and a stored 0 both end up as 1, the neutral factor.
             EXPECT_EQ(d.ScoreMultiplier.LifeTimeMultiplier, 1.f);
             EXPECT_TRUE(d.ScoreMultiplier.SubscriptionMultiplierData.empty());
         }},
        {"no id", [](Json& r) { r["UserId"] = ""; },
         [](const TilvaroUserData& d) { EXPECT_EQ(d.UserId.size(), 36u); }},
        {"id kept", [](Json& r) { r["UserId"] = "kinoa-player-7"; },
         [](const TilvaroUserData& d) { EXPECT_EQ(d.UserId, "kinoa-player-7"); }},
        {"parts added later", [](Json& r) {
             // Taken out together in one case, so the loader has to cope with several missing
             // parts at once.
             for (const char* part : {"TrackingData", "Coupons", "GameplayProgressData", "SubscriptionData",
                                      "InGameEventsData", "KinoaInAppMessageDataCache", "AlmediaData", "MistplayData",
                                      "AffiliateLinkRewardClaimedData", "ChallengeScoreModeData", "PemrakExternalOffers"})
                 r.erase(part);
         },
         [](const TilvaroUserData& d) {
             EXPECT_TRUE(d.Coupons.empty());
             EXPECT_TRUE(d.TrackingData.ShopItemBoughtTimesData.empty());
             EXPECT_TRUE(d.TrackingData.StarterPack.ActiveDate.empty());
             // Without stored dates the day of this launch counts as the first one.
             EXPECT_EQ(d.TrackingData.FirstOpenDate, LocalToday());
             EXPECT_EQ(d.ChallengeScoreModeData.TryNumber, 1);
             EXPECT_FALSE(d.MistplayData.HasClaimedReward);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json record = NewRecordJson();
        // Set before Change runs, so that a case can still replace or blank the id.
        record["UserId"] = "player-1";
        c.Change(record);
        WriteFile(Current(), SaveText(record));
        // Starts right before the relaunch, so what is captured comes from loading and the checks
        // after it.
        engine::LogCapture log;
        const TilvaroUserData& loaded = Relaunch();
        c.Check(loaded);
        EXPECT_TRUE(log.Lines().empty()); // an older file is not a damaged one
    }
}

TEST_F(FoundationUserDataRepair, OpenDatesFollowTheDeviceDayAndNeverGoBack) {
    TilvaroUserData& first = TilvaroUserData::Instance();
    ASSERT_EQ(first.TrackingData.LastOpenDate, LocalToday());
    first.Save();

    // Three days pass: the last open date follows to 5 January, while the first one must stay at
    // the day of the first launch.
    driver.Clock.SetUtc(driver.Clock.UtcNow() + std::chrono::hours(24 * 3));
    TilvaroUserData& later = Relaunch();
    EXPECT_EQ(later.TrackingData.FirstOpenDate, LocalToday());
    EXPECT_EQ(later.TrackingData.LastOpenDate, DateTime::FromParts(2026, 1, 5).Ticks());
    later.Save();

    // Ten days back from 5 January is 26 December, earlier than both stored dates. Neither may
    // follow the clock back, so a device date set wrong for one launch does not rewrite the
    // player's history.
    driver.Clock.SetUtc(driver.Clock.UtcNow() - std::chrono::hours(24 * 10));
    TilvaroUserData& setBack = Relaunch();
    EXPECT_EQ(setBack.TrackingData.FirstOpenDate, LocalToday());
    EXPECT_EQ(setBack.TrackingData.LastOpenDate, DateTime::FromParts(2026, 1, 5).Ticks());
}

} // namespace
