/*
 * Writes a data folder in the older layout and later checks that a launch has moved all of it into
 * the current record. Write seeds the folder before the launch and CheckTakenOver inspects the
 * folder and the record after it; both use the constants and BoosterKey below, so what is seeded
 * and what is expected stay in step. The check gathers each mismatch as a line of text instead of
 * stopping at the first, and an empty list means the takeover held.
 */
#include "resilience/EarlierVersion.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataFormat.h"
#include "foundation/userdata/UserDataHelper.h"
#include "foundation/utils/EnumText.h"
#include "play/progress/GameProgressTracker.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressDataJson.h"

#include <nlohmann/json.hpp>

namespace resilience {

namespace {

namespace fs = std::filesystem;

constexpr int Coin = 321;
constexpr int Tickets = 7;
constexpr int JourneyLevel = 3;
// Kept in the older record, and the counts older code kept in the preferences.
constexpr int Undo = 1, Reroll = 2;
// Undo has stock in both places, so the takeover has to add the two; reroll is only in the record
// and rotate only in the preferences.
constexpr int LegacyUndo = 4, LegacyRotate = 3;

std::string BoosterKey(SkillButtonID id) { return std::string(TilvaroUserData::LegacyBoosterKeyPrefix) + EnumText::Name(id); }

// Turns a drawn row into the saved cell list, one comma-separated entry per character. "#."
// becomes "Block-Block3-0-0,Empty--0-0"; whatever is not '#' counts as empty.
std::string Row(const std::string& cells) {
    std::string row;
    for (char c : cells) row += (row.empty() ? "" : ",") + std::string(c == '#' ? "Block-Block3-0-0" : "Empty--0-0");
    return row;
}

} // namespace

// Builds a 9 x 9 board to match the Mode9x9Normal key it is stored under: seven empty rows, then
// rows with 2 and 5 filled cells. No row or column is full, so nothing is waiting to be cleared.
ProgressData EarlierVersion::Run() {
    ProgressData run;
    for (int r = 0; r < 7; ++r) run.gridData.push_back(Row("........."));
    run.gridData.push_back(Row("##......."));
    run.gridData.push_back(Row("####....#"));
    run.currentShapesInfo = {{false, "O2", 0}, {false, "I3", 0}, {false, "1x1", 0}};
    run.totalShapesPlaced = 4;
    run.levelupSystemData.pointsAtCurrentLvl = 40;
    return run;
}

void EarlierVersion::Write(const fs::path& folder) {
    fs::create_directories(folder);
    TilvaroUserData older;
    older.UserId = PlayerId;
    older.SecuredData.Coin = Coin;
    older.SecuredData.SkipAdTickets = Tickets;
    older.SecuredData.JourneyLevel = JourneyLevel;
    older.SecuredData.Boosters = {{SkillButtonID::UNDO, Undo}, {SkillButtonID::REROLL, Reroll}};
    engine::FileSystem::WriteAtomic(folder / UserDataHelper::OlderSaveFileName, UserDataFormat::Write(older));

    // The older running game had neither the puzzle nor the multiplier state.
    nlohmann::json run = ProgressDataJson::Write(Run());
    // Erasing by key does nothing when the key is absent, so these lines stay valid if the writer
    // stops emitting one of them.
    run.erase("puzzleData");
    run.erase("scoreModeMultiplierSpawner");
    engine::Preferences prefs(folder / "prefs.json");
    prefs.SetInt(LegacyPurchaseFlags::RemoveAdsKey, 1);
    prefs.SetInt(LegacyPurchaseFlags::StarterPackKey, 1);
    prefs.SetInt(BoosterKey(SkillButtonID::UNDO), LegacyUndo);
    prefs.SetInt(BoosterKey(SkillButtonID::ROTATE), LegacyRotate);
    // The preferences hold the game as one string, so the JSON is dumped to text first.
    prefs.SetString(GameProgressTracker::LegacyKey(GameMode::Mode9x9Normal), run.dump());
    prefs.Save();
}

std::vector<std::string> EarlierVersion::CheckTakenOver(const TilvaroUserData& record, const fs::path& folder,
                                                        bool sessionMayHavePlayed) {
    std::vector<std::string> problems;
    auto expect = [&problems](bool holds, const std::string& what) {
        // The message is an argument and is built on each call, also when the check holds, so
        // building it must work for a good record too.
        if (!holds) problems.push_back("after the takeover: " + what);
    };
    expect(record.UserId == PlayerId, "the player is " + record.UserId + ", not the earlier version's player");
    expect(record.SecuredData.HasBoughtNoAds, "the ad removal bought under the older flag is missing");
    expect(record.TrackingData.GetShopItemBoughtTimes("StarterPack") == 1,
           "the starter pack counts " + std::to_string(record.TrackingData.GetShopItemBoughtTimes("StarterPack")) +
               " purchases, not 1");
    if (!sessionMayHavePlayed) {
        const SecuredData& owned = record.SecuredData;
        expect(owned.Coin == Coin, "coins " + std::to_string(owned.Coin) + ", not " + std::to_string(Coin));
        expect(owned.SkipAdTickets == Tickets, "tickets " + std::to_string(owned.SkipAdTickets));
        expect(owned.JourneyLevel == JourneyLevel, "journey level " + std::to_string(owned.JourneyLevel));
        // Exact amounts catch loss as well as doubling. Undo must be 1 + 4 = 5: a result of 1 or 4
        // means one source was dropped, and 9 means the preferences were added twice.
        const std::pair<SkillButtonID, int> stocks[] = {{SkillButtonID::UNDO, Undo + LegacyUndo},
                                                        {SkillButtonID::REROLL, Reroll},
                                                        {SkillButtonID::ROTATE, LegacyRotate}};
        for (auto [id, amount] : stocks)
            expect(owned.GetBoosterAmount(id) == amount, EnumText::Name(id) + " stock " +
                                                             std::to_string(owned.GetBoosterAmount(id)) + ", not " +
                                                             std::to_string(amount));
    }
    std::error_code error;
    // This overload reports false instead of throwing when the lookup fails, so the checks after
    // it still run.
    expect(!fs::exists(folder / UserDataHelper::OlderSaveFileName, error), "usr.bin is still there");
    // A fresh object loaded from the file, so the keys are judged by what reached the disk and not
    // by what a running store holds in memory.
    engine::Preferences prefs;
    expect(prefs.Load(folder / "prefs.json"), "prefs.json does not load");
    // These are the five keys Write puts in the preferences; a key added there needs an entry
    // here, or its removal goes unchecked.
    for (const std::string& key : {std::string(LegacyPurchaseFlags::RemoveAdsKey), std::string(LegacyPurchaseFlags::StarterPackKey),
                                  BoosterKey(SkillButtonID::UNDO), BoosterKey(SkillButtonID::ROTATE),
                                  GameProgressTracker::LegacyKey(GameMode::Mode9x9Normal)})
        expect(!prefs.HasKey(key), "the older key " + key + " is still in the preferences");
    for (std::string_view flag : {TilvaroUserData::TakeoverDoneKey, TilvaroUserData::LegacyPrefsMovedKey})
        expect(prefs.GetInt(flag) == 1, std::string(flag) + " is not set");
    return problems;
}

} // namespace resilience
