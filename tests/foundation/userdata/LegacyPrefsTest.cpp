/*
 * Checks how purchases and booster amounts under old preference keys move into the player record
 * at launch. The first call to TilvaroUserData::Instance() loads the record and performs the move,
 * so the tests prepare files, keys, mirrors and faults before it. Amounts are added to what the
 * record holds, which makes a repeated move visible as a sum that is too high. A done flag, kept
 * in the save file as well as in the preferences, prevents that when a launch stops between saving
 * and deleting the keys.
 */
#include "UserDataTestSupport.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// Records what the record mirrors into the LiveOps player state.
class RecordingMirror : public IPlayerStateMirror {
public:
    // Keeps the calls in order, so a test sees both the amount sent and how often it was sent.
    void UpdateBoosterValue(SkillButtonID id, int32_t amount) override { Boosters.emplace_back(id, amount); }
    void SetSkipAdTickets(int32_t) override {}
    void SetNoAds(bool) override {}
    std::vector<std::pair<SkillButtonID, int32_t>> Boosters;
};

class FoundationUserDataLegacyPrefs : public UserDataTest {
protected:
    // A record of this version (ROTATE 2) from before the move, and the old keys beside it.
    void OlderInstall() {
        Json record = NewRecordJson();
        record["SecuredData"]["Boosters"] = Json::parse(R"([{"Id":"ROTATE","Amount":2}])");
        WriteFile(Current(), SaveText(record));
        // A first launch sets this key as well, so having it here stands for an install that has
        // run before.
        Prefs().SetInt(TilvaroUserData::TakeoverDoneKey, 1);
        Prefs().SetInt("IAPData_RemoveAds", 1);
        Prefs().SetInt("SKILL_AMOUNT_ROTATE", 3);
        // A stock of 0 is not worth an entry: the tests expect neither a mirror call nor a notice
        // for UNDO.
        Prefs().SetInt("SKILL_AMOUNT_UNDO", 0);
        // Puts the keys on disk, where the failed-save test loads them from again.
        Prefs().Save();
    }

    // Gives -1 when there is no ROTATE entry, which keeps a missing entry apart from an amount of
    // 0.
    static int32_t Rotate(const TilvaroUserData& record) {
        for (const BoosterItem& booster : record.SecuredData.Boosters)
            if (booster.Id == SkillButtonID::ROTATE) return booster.Amount;
        return -1;
    }
};

TEST_F(FoundationUserDataLegacyPrefs, OldValuesMoveInOnceAndTheirKeysGo) {
    OlderInstall();
    auto mirror = std::make_shared<RecordingMirror>();
    // Has to be installed before Instance(), since the move sends its mirror calls during that
    // first access.
    PlayerStateMirror::Install(mirror);
    std::vector<std::pair<Design::ItemId, int32_t>> notified;
    UserDataHelper::OnResourcesItemChanged.Add([&](Design::ItemId id, int32_t amount) { notified.emplace_back(id, amount); });

    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_TRUE(record.SecuredData.HasBoughtNoAds);
    // 2 from the record plus 3 from the old key.
    EXPECT_EQ(Rotate(record), 5);
    // The mirror gets the new total of 5 in one call, not the 3 that were added.
    EXPECT_THAT(mirror->Boosters, ::testing::ElementsAre(std::pair{SkillButtonID::ROTATE, 5}));
    EXPECT_THAT(notified, ::testing::ElementsAre(std::pair{Design::ItemId::BoosterRotate, 5}));

    engine::Preferences stored = StoredPrefs();
    EXPECT_FALSE(stored.HasKey("IAPData_RemoveAds"));
    EXPECT_FALSE(stored.HasKey("SKILL_AMOUNT_ROTATE"));
    EXPECT_EQ(stored.GetInt(TilvaroUserData::LegacyPrefsMovedKey), 1);
    EXPECT_TRUE(ReadRecordJson(Current())["SecuredData"]["HasBoughtNoAds"].get<bool>());

    // A second launch changes nothing.
    EXPECT_EQ(Rotate(Relaunch()), 5);
    EXPECT_EQ(mirror->Boosters.size(), 1u);
}

TEST_F(FoundationUserDataLegacyPrefs, StarterPackCountsAsOneRealMoneyPurchase) {
    Prefs().SetInt("IAPData_StarterPack", 1);
    TilvaroUserData& record = TilvaroUserData::Instance();
    ASSERT_EQ(record.TrackingData.ShopItemBoughtTimesData.size(), 1u);
    const ShopItemBoughtTimes& bought = record.TrackingData.ShopItemBoughtTimesData[0];
    EXPECT_EQ(bought.ShopItemId, "StarterPack");
    EXPECT_EQ(bought.Times, 1);
    EXPECT_TRUE(bought.IsInAppPurchase);
    EXPECT_FALSE(StoredPrefs().HasKey("IAPData_StarterPack"));
}

TEST_F(FoundationUserDataLegacyPrefs, AFailedSaveLeavesTheKeysAndTheNextLaunchMovesThemOnce) {
    OlderInstall();
    // While this is set the save fails and the file keeps ROTATE 2, although the move has already
    // taken place in memory.
    engine::FileSystem::SetFaultBeforeRenameForTests(true);
    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_EQ(Rotate(record), 5); // in memory for this run
    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    engine::Preferences stored = StoredPrefs();
    EXPECT_EQ(stored.GetInt("SKILL_AMOUNT_ROTATE"), 3);
    // If the flag were set without a saved record, the next launch would skip the move and the 3
    // old boosters would be lost.
    EXPECT_EQ(stored.GetInt(TilvaroUserData::LegacyPrefsMovedKey), 0);
    EXPECT_EQ(ReadRecordJson(Current())["SecuredData"]["Boosters"][0]["Amount"], 2);

    // Nothing was saved: the next launch starts from the file and moves the values once.
    Prefs().Load(folder / "prefs.json");
    EXPECT_EQ(Rotate(Relaunch()), 5);
    // The launch before this one saved the move; doing it again would give 5 + 3 = 8.
    EXPECT_EQ(Rotate(Relaunch()), 5);
    EXPECT_FALSE(StoredPrefs().HasKey("SKILL_AMOUNT_ROTATE"));
}

TEST_F(FoundationUserDataLegacyPrefs, ACrashAfterTheSaveNeverMovesTheValuesTwice) {
    // Needed for its preference keys; the record file it writes is replaced below.
    OlderInstall();
    // As left by a launch that saved the moved values and stopped before the old keys were deleted.
    Json record = NewRecordJson();
    record["SecuredData"]["HasBoughtNoAds"] = true;
    record["SecuredData"]["Boosters"] = Json::parse(R"([{"Id":"ROTATE","Amount":5}])");
    // The flag belongs at the root of the save, beside the record and not inside it, so the
    // finished text is parsed once more.
    Json root = Json::parse(SaveText(record));
    root["LegacyPrefsMoved"] = true;
    WriteFile(Current(), root.dump());

    TilvaroUserData& loaded = TilvaroUserData::Instance();
    EXPECT_EQ(Rotate(loaded), 5);
    engine::Preferences stored = StoredPrefs();
    // The second launch finishes the interrupted cleanup without adding the 3 to the saved 5.
    EXPECT_FALSE(stored.HasKey("SKILL_AMOUNT_ROTATE"));
    EXPECT_FALSE(stored.HasKey("IAPData_RemoveAds"));
    EXPECT_EQ(stored.GetInt(TilvaroUserData::LegacyPrefsMovedKey), 1);
}

TEST_F(FoundationUserDataLegacyPrefs, TheStoresOwnReadersAreUsedWhenInstalled) {
    int removedNoAds = 0, removedStarterPack = 0;
    bool noAds = true, starterPack = true;
    // For each of the two purchases there is a reader followed by a remover. The removers also
    // clear the flag that the reader returns, so a purchase reads as gone once it has been
    // removed.
    LegacyPurchaseFlags::Install({[&] { return noAds; }, [&] { ++removedNoAds; noAds = false; },
                                  [&] { return starterPack; }, [&] { ++removedStarterPack; starterPack = false; }});
    TilvaroUserData& record = TilvaroUserData::Instance();
    // No preference keys were written in this test, so the purchase can come from the installed
    // reader alone.
    EXPECT_TRUE(record.SecuredData.HasBoughtNoAds);
    EXPECT_EQ(record.TrackingData.ShopItemBoughtTimesData.size(), 1u);
    EXPECT_EQ(removedNoAds, 1);
    EXPECT_EQ(removedStarterPack, 1);
}

} // namespace
