// Writes the seeds that come from the game's own writers into a corpus
// folder: a played record with two running games ("usrobs.bin" form), the
// running games alone and as row text, and a preferences file. Run it again
// when a format changes:  fuzz_seed_writer fuzz/corpus
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataFormat.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/PlayScene.h"
#include "play/board/Block.h"
#include "play/levels/LevelDesign.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressDataJson.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

// Writes one seed and prints its path and size. The parent folders are created first, so a new
// corpus folder needs no preparation. A failed write ends the program through Fail(), and the
// seeds after it are not written.
void Write(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    if (!engine::FileSystem::WriteAtomic(path, bytes)) fuzz::Fail("cannot write " + path.string());
    std::printf("%s (%zu bytes)\n", path.string().c_str(), bytes.size());
}

// A board in the middle of a journey level: every kind of cell, a hive, a
// partly hit remove-block cell and a bomb that has ticked.
std::vector<std::string> PlayedBoard(fuzz::PlayScene& play) {
    // Dereferences the result of GetBlock() directly, so row and column must lie on the 9x9 board,
    // 0 to 8 each.
    auto cell = [&](int row, int column) -> Block& { return *play.Board->GetBlock(row, column); };
    cell(0, 0).PlaceBlock(BlockID::Block, true, "Block3");
    cell(0, 1).PlaceBlock(BlockID::Block, true, "Block5");
    cell(0, 2).PlaceBlock(BlockID::Ruby, true, "Ruby");
    cell(1, 0).PlaceBlock(BlockID::Pearl, true);
    cell(1, 4).PlaceBlock(BlockID::Sapphire, true);
    cell(2, 2).PlaceBlock(BlockID::BlockCollect, 3, true);
    // Placed with 3 and lowered to 2, so the current value differs from the one the cell started
    // with; the bomb below goes from 8 to 5 in the same way.
    cell(2, 2).UpdateCurrentHp(2);
    cell(3, 3).PlaceBlock(BlockID::TimeBomb, 8, true);
    cell(3, 3).UpdateCurrentHp(5);
    cell(4, 4).PlaceBlock(BlockID::Star, true);
    cell(5, 1).PlaceBlock(BlockID::Diamond, true);
    cell(8, 8).PlaceBlock(BlockID::Block, true, "Block1");
    // Overwrites the block placed one line earlier, so this cell has been filled and then emptied,
    // unlike the cells that were never touched.
    cell(8, 8).PlaceBlock(BlockID::Empty, true);
    GameplayManager::HiveMap hives;
    // The hive covers the 2x2 square at rows 6 to 7 and columns 6 to 7. All four cells go under
    // the one key "2", as pointers into the live board.
    for (auto [r, c] : {std::pair{6, 6}, {6, 7}, {7, 6}, {7, 7}}) {
        cell(r, c).PlaceBlock(BlockID::Hive, true);
        hives["2"].push_back(&cell(r, c));
    }
    play.Goals->CreateHives(hives);
    // Read last, so that the rows hold every cell placed above.
    return BoardProgress::GetGridData(*play.Board);
}

// Builds a journey run by hand around the given board rows. The order matters towards the end: the
// puzzle's modes and configs are completed first, the goals are then built from them, and only
// then is progress filled in.
std::shared_ptr<ProgressData> JourneyRun(const std::vector<std::string>& rows) {
    auto record = std::make_shared<ProgressData>();
    record->gridData = rows;
    // The three entries differ in kind: one with the flag off and 90 as its number, one with the
    // flag on, and one with an empty name.
    record->currentShapesInfo = {{false, "L3", 90}, {true, "O2", 0}, {false, "", 0}};
    record->score = 740;
    record->totalLinesCompleted = 6;
    record->rescueDone = true;
    record->totalShapesPlaced = 23;
    record->levelupSystemData.currentLvl = 2;
    record->levelupSystemData.pointsAtCurrentLvl = 120;
    record->levelupSystemData.totalPoints = 600;
    record->levelupSystemData.currentCombo = 2;
    record->levelupSystemData.bestCombo = 4;
    record->levelupSystemData.gems[BlockID::Ruby] = 3;
    record->levelupSystemData.gems[BlockID::Sapphire] = 1;
    std::optional<LevelDesign::PuzzleData> puzzle = LevelDesign::LevelDesign::Instance().GetPuzzleData(4);
    // The record gets its own copy of the puzzle, so the changes below do not reach the level
    // table. Should the table have no puzzle 4, a default one takes its place and the run still
    // has a puzzle to extend.
    record->puzzleData = std::make_shared<LevelDesign::PuzzleData>(puzzle ? *puzzle : LevelDesign::PuzzleData{});
    // Adds the two modes to those the puzzle already has, so its own modes are kept. The configs
    // for both are set below.
    record->puzzleData->Mode |= LevelDesign::LevelMode::Score | LevelDesign::LevelMode::CollectGem;
    record->puzzleData->ScoreModeConfig.emplace().Score = 900;
    std::vector<LevelDesign::GemConfig> gems(2);
    gems[0].Id = "GemRed";
    gems[0].Amount = 3;
    gems[1].Id = "GemBlue";
    gems[1].Amount = 2;
    // emplace() discards a gem config the puzzle may have brought along, leaving just these two
    // gems.
    record->puzzleData->CollectGemModeConfig.emplace().Gems = std::move(gems);
    *record->requirementsProgress = GameplayManager::BuildRequirements(*record->puzzleData);
    // Puts each goal halfway, so a goal of 900 gets a progress of 450 and the seed holds goals
    // that are begun but not reached.
    for (auto& [kind, goals] : *record->requirementsProgress)
        for (auto& goal : goals) goal.Progress = goal.Goal / 2;
    auto spawner = std::make_shared<Gameplay::ScoreModeMultiplierSpawner>();
    Gameplay::ScoreModeMultiplierSpawnerConfig config;
    config.BaseMultiplier = 50;
    config.LevelsActive = std::vector<int32_t>{4, 5, 9};
    config.MultiplierMinValue = 2;
    config.MultiplierMaxValue = 5;
    config.MinMovesToSpawn = 2;
    config.MaxMovesToSpawn = 4;
    config.MinSpawnAmount = 1;
    config.MaxSpawnAmount = 3;
    spawner->IsActive = true;
    spawner->ConfigData = config;
    // The values 3, 2 and 4 lie within the configured 2 to 5, and the 2 moves remaining lie within
    // the configured 2 to 4, so the spawner's state agrees with its config.
    spawner->SpawnedValues = {{0, 3}, {1, 2}, {808, 4}};
    spawner->MovesRemainingToSpawn = 2;
    record->scoreModeMultiplierSpawner = spawner;
    return record;
}

// Builds a classic run on the same rows as the journey run. It sets no puzzle, goals or multiplier
// spawner, so those fields keep their defaults.
std::shared_ptr<ProgressData> ClassicRun(const std::vector<std::string>& rows) {
    auto record = std::make_shared<ProgressData>();
    record->gridData = rows;
    record->currentShapesInfo = {{false, "I3", 0}, {false, "T4", 270}, {false, "1x1", 0}};
    record->score = 1520;
    record->totalLinesCompleted = 14;
    record->totalShapesPlaced = 41;
    record->levelupSystemData.currentLvl = 3;
    // Adds up with the total below to the score: 75 + 1445 = 1520.
    record->levelupSystemData.pointsAtCurrentLvl = 75;
    record->levelupSystemData.totalPoints = 1445;
    record->levelupSystemData.clearGridCount = 1;
    record->levelupSystemData.gems[BlockID::Gold] = 2;
    return record;
}

// The earlier preference form: the first eight fields, dictionaries as key/value pairs.
nlohmann::json LegacyForm(const ProgressData& record) {
    // Starts from what the current writer produces and changes only what differs in the earlier
    // form, so the remaining fields follow the current writer.
    nlohmann::json form = ProgressDataJson::Write(record);
    form.erase("puzzleData");
    form.erase("scoreModeMultiplierSpawner");
    nlohmann::json gems = nlohmann::json::array();
    // Turns each member of the gems object into an element of its own: a key K with value 2
    // becomes {"Key": K, "Value": 2}. The new array replaces the object only after the loop, which
    // is still reading the old one.
    for (const auto& [key, value] : form["levelupSystemData"]["gems"].items()) gems.push_back({{"Key", key}, {"Value", value}});
    form["levelupSystemData"]["gems"] = gems;
    // Replaces the whole field with one fixed entry, a score goal at 300 of 900 under key 1, since
    // the classic run sets no goals of its own.
    form["requirementsProgress"] = nlohmann::json::array({{{"Key", 1}, {"Value", {{{"ID", "Score"}, {"Progress", 300}, {"Goal", 900}}}}}});
    return form;
}

// Fills the record with sample values across its sections and hands over both runs, each stored
// under its game mode. Several calls append to lists or add to counters, so the record should be a
// new one.
void PlayedRecord(TilvaroUserData& record, std::shared_ptr<ProgressData> journey, std::shared_ptr<ProgressData> classic) {
    record.UserId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    record.CurrentLevel = 0;
    record.CurrentDifficultyIndex = 1;
    record.WinStreak = 2;
    record.CurrentBgID = "Background3";
    record.DailyPuzzleData = ::DailyPuzzleData{"638712864000000000", true, 17, SkillButtonID::ROTATE};
    record.SecuredData.HasBoughtNoAds = false;
    // Later than the LastOpenDate set below, as is the subscription's expiry, so both still run as
    // of the last opening.
    record.SecuredData.NoAdsLimitedTimeData.ExpiredDate = "638713728000000000";
    record.SecuredData.JourneyLevel = 5;
    record.SecuredData.SkipAdTickets = 3;
    record.SecuredData.AddBooster(SkillButtonID::UNDO, 2);
    record.SecuredData.AddBooster(SkillButtonID::BREAK, 4);
    record.SecuredData.AddBooster(SkillButtonID::SHAKE, 1);
    record.SecuredData.Coin = 250;
    // Relies on a new record already holding at least one restorable item, because front() on an
    // empty list is undefined.
    record.SecuredData.RestorableItems.front().Amount = 3;
    record.SecuredData.RestorableItems.front().LastRestoreTime = "638712900000000000";
    SubscriptionUserData subscription;
    subscription.SubscriptionId = "weekly_vip";
    subscription.ActiveDate = "638710000000000000";
    subscription.ExpiredDate = "638716048000000000";
    subscription.LastTimeReward = "638712000000000000";
    // JSON inside a string, so its quotes have to be escaped when the record is itself written as
    // JSON.
    subscription.Receipt = "{\"Store\":\"local\",\"TransactionID\":\"t-7\"}";
    subscription.IsActivated = true;
    subscription.UnRewardRemainDays = 2;
    record.SubscriptionData.ActiveSubscriptions.push_back(subscription);
    record.ScoreMultiplier.LifeTimeMultiplier = 1.5f;
    record.ScoreMultiplier.SubscriptionMultiplierData.push_back({"weekly_vip", 2.0f});
    record.AddCoupon("coupon_20", Design::PlaceId::Shop);
    record.TrackingData.AddShopItemBoughtTimes("StarterPack", true);
    record.TrackingData.AddShopItemBoughtTimes("coins_small", false);
    record.TrackingData.AddSubscriptionBoughtTimes("weekly_vip");
    record.TrackingData.AddOthersIapBoughtTimes("jump_levels", 1);
    record.TrackingData.FirstOpenDate = 638700000000000000;
    record.TrackingData.LastOpenDate = 638712864000000000;
    record.TrackingData.IncreasePlaytimes(GameMode::Mode9x9Normal, 12);
    record.TrackingData.IncreasePlaytimes(GameMode::Mode9X9LevelBase, 4);
    record.AlmediaData.HasClaimedReward = true;
    record.KinoaInAppMessageDataCache.InboxMessageEligibilityDebt.push_back({"welcome", 1});
    record.SaveGameplayProgress(GameMode::Mode9X9LevelBase, std::move(journey));
    record.SaveGameplayProgress(GameMode::Mode9x9Normal, std::move(classic));
}

} // namespace

// Writes the seeds in three groups: row text, save files and preferences. A wrong number of
// arguments ends with 2 before anything is set up or written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    // Comes before any other use of the game, so that the data folder and the preferences are
    // already the scratch ones when the scene is built.
    fuzz::SetUpProcess();
    GameProgressTracker::InstallCodec();
    fuzz::PlayScene& play = fuzz::PlayScene::Get();

    const std::vector<std::string> rows = PlayedBoard(play);
    std::shared_ptr<ProgressData> journey = JourneyRun(rows);
    std::shared_ptr<ProgressData> classic = ClassicRun(rows);

    std::string rowText;
    // Each row ends with a newline, the last one included.
    for (const std::string& row : rows) rowText += row + "\n";
    Write(corpus / "RowText" / "played-board.txt", rowText);
    Write(corpus / "RowText" / "journey-run.json", ProgressDataJson::Write(*journey).dump());
    Write(corpus / "RowText" / "classic-run.json", ProgressDataJson::Write(*classic).dump());
    Write(corpus / "RowText" / "earlier-preference-form.json", LegacyForm(*classic).dump());

    // PlayedRecord() appends to the record, so whatever the instance had gathered earlier would
    // end up in the seed.
    TilvaroUserData::ResetInstanceForTests();
    TilvaroUserData& record = TilvaroUserData::Instance();
    // Both pointers are passed as copies; `classic` is needed again for the preferences below.
    PlayedRecord(record, journey, classic);
    const std::string written = UserDataFormat::Write(record);
    Write(corpus / "SaveFile" / "played.bin", written);

    // A record of an older version: no boosters yet, the journey level still in CurrentLevel.
    nlohmann::json older = nlohmann::json::parse(written);
    // The edits work on the parsed text of played.bin, so everything not named here stays the same
    // in both save files.
    older["Record"]["SecuredData"].erase("Boosters");
    // Swaps the roles of the two level fields: the played record has JourneyLevel 5 and
    // CurrentLevel 0, this one has 1 and 12.
    older["Record"]["SecuredData"]["JourneyLevel"] = 1;
    older["Record"]["SecuredData"]["PendingCoin"] = 30;
    older["Record"]["CurrentLevel"] = 12;
    older["Record"].erase("GameplayProgressData");
    older["Record"].erase("KinoaInAppMessageDataCache");
    // This key sits at the top level beside "Record", not inside it.
    older.erase("LegacyPrefsMoved");
    Write(corpus / "SaveFile" / "older-version.bin", older.dump());

    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt("isSoundEnabled", 1);
    prefs.SetInt("isMusicEnabled", 0);
    prefs.SetInt("bestScore_Mode9x9Normal", 15230);
    prefs.SetInt("highestLevelReached_Mode9X9LevelBase", 5);
    prefs.SetInt("currentSessionCount", 17);
    prefs.SetInt("currentSessionOfDay_2026_361", 2);
    prefs.SetString("currentLang", "ES");
    prefs.SetString("firstOpenDate", "638700000000000000");
    prefs.SetFloat("lastPauseTime", 1234.5f);
    prefs.SetInt("ThemeUnlockStatus_Default", 1);
    // Stores the running game as JSON text within a string value, in the earlier form.
    prefs.SetString("gameProgress_Mode9x9Normal", LegacyForm(*classic).dump());
    // The seed is read back from the file on disk, so the values set above have to be saved first.
    if (!prefs.Save()) fuzz::Fail("cannot save the preferences");
    std::optional<std::string> prefsText = engine::FileSystem::ReadAll(prefs.File());
    Write(corpus / "Preferences" / "played.json", prefsText ? *prefsText : "");
    return 0;
}
