#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"
#include "engine/tasks/MainThread.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataFormat.h"
#include "foundation/userdata/UserDataHelper.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

// A running game as play stores it: a full 9x9 board, three offered shapes,
// counters, goals, the puzzle row and the score-multiplier state.
Json SavedRun(int seed) {
    static const char* cells[] = {"Empty--0-0", "Block-Block3-0-0", "Empty-Empty-0-0", "BlockCollect-BlockCollect-3-2",
                                  "TimeBomb-TimeBomb-8-5", "Star-Star-0-0", "Hive-Hive-0-0-2", "Sapphire-Sapphire-0-0"};
    Json rows = Json::array();
    for (int row = 0; row < 9; ++row) {
        std::string text;
        for (int column = 0; column < 9; ++column) text += std::string(column ? "," : "") + cells[(row * 9 + column + seed) % 8];
        rows.push_back(text);
    }
    Json shapes = Json::array();
    for (int i = 0; i < 3; ++i) shapes.push_back({{"isAdvanceShape", i == 2}, {"id", "Shape_L" + std::to_string(i + seed)}, {"shapeRotation", 90.0 * i}});
    return {
        {"gridData", rows},
        {"currentShapesInfo", shapes},
        {"score", 1234 + seed},
        {"totalLinesCompleted", 41},
        {"rescueDone", false},
        {"totalShapesPlaced", 88},
        {"levelupSystemData", {{"CurrentLevel", 3}, {"Points", 1200}, {"Combo", 2}, {"BestCombo", 5}, {"BestScore", 9000}, {"Gems", 14}, {"FullBoardClears", 1}}},
        {"requirementsProgress", {{"Score", {{{"ID", "Score"}, {"Progress", 1200}, {"Goal", 3000}}}},
                                  {"CollectGem", {{{"ID", "CollectGem"}, {"Progress", 4}, {"Goal", 10}}}}}},
        {"puzzleData", {{"Level", 12 + seed}, {"Mode", 9}, {"Score", 3000}, {"Gems", 10}, {"Board", "InitialBoard_12"}}},
        {"scoreModeMultiplierSpawner", {{"IsActive", true}, {"SpawnedValues", {{"3", 5}, {"17", 2}, {"44", 1}}}}},
    };
}

// 200 counters across the tracking lists and a saved run for each mode.
void Fill(TilvaroUserData& record) {
    CustomTrackingData& tracking = record.TrackingData;
    for (int i = 0; i < 60; ++i) tracking.ShopItemBoughtTimesData.push_back({"shop_item_" + std::to_string(i), i % 7 + 1, i % 2 == 0});
    for (int i = 0; i < 10; ++i) tracking.SubscriptionBoughtTimesData.push_back({"subscription_" + std::to_string(i), i + 1});
    for (int i = 0; i < 40; ++i) tracking.OthersIapBoughtTimesData.push_back({"com.tilvaro.event_offer_" + std::to_string(i), 1});
    for (int i = 0; i < 50; ++i)
        tracking.CouponsShowed.push_back({"discount_40_percent_day_" + std::to_string(i), "discount_40_percent", i % 3 + 1});
    for (int i = 0; i < 20; ++i) tracking.CouponsClaimed.push_back({"coupon_" + std::to_string(i), 1});
    for (GameMode mode : {GameMode::Tutorial, GameMode::Mode9x9Normal, GameMode::Mode9X9LevelBase, GameMode::DailyPuzzle})
        tracking.PlaytimesData.push_back({mode, 25});
    for (int i = 0; i < 16; ++i)
        record.KinoaInAppMessageDataCache.InboxMessageEligibilityDebt.push_back({"8f2c1e44-0b7d-4a51-9e3a-" + std::to_string(100000000000 + i), 1});
    int seed = 0;
    for (GameMode mode : {GameMode::Tutorial, GameMode::Mode9x9Normal, GameMode::Mode9X9LevelBase, GameMode::DailyPuzzle}) {
        GameplayProgress run;
        run.GameMode = mode;
        run.StoredProgressData = SavedRun(seed++);
        record.GameplayProgressData.push_back(std::move(run));
    }
    record.SecuredData.Boosters = {{SkillButtonID::UNDO, 3}, {SkillButtonID::REROLL, 2}, {SkillButtonID::ROTATE, 4},
                                   {SkillButtonID::BREAK, 1}, {SkillButtonID::SHAKE, 2}};
    record.Coupons = {{"discount_40_percent", Design::PlaceId::Shop}};
}

// A data folder of its own with the one-time loading steps already done.
class BenchFolder {
public:
    explicit BenchFolder(std::filesystem::path base = std::filesystem::temp_directory_path()) {
        engine::Log::SetEnabled(false);
        path = base / ("tilvaro-userdata-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        engine::DataFolder::Set(path);
        engine::Preferences& prefs = engine::Preferences::Open(path / "prefs.json");
        prefs.SetInt(TilvaroUserData::TakeoverDoneKey, 1);
        prefs.SetInt(TilvaroUserData::LegacyPrefsMovedKey, 1);
        prefs.Save();
        TilvaroUserData::ResetInstanceForTests();
        TilvaroUserData& record = TilvaroUserData::Instance();
        Fill(record);
        record.Save();
    }
    ~BenchFolder() {
        TilvaroUserData::ResetInstanceForTests();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(path);
        engine::Log::SetEnabled(true);
    }
    double FileBytes() const { return static_cast<double>(std::filesystem::file_size(UserDataHelper::CurrentSavePath())); }

    // The record must stay small enough to rewrite whole on every change.
    void Report(benchmark::State& state) const {
        state.counters["file_bytes"] = FileBytes();
        if (FileBytes() > 64 * 1024) state.SkipWithError("the save file is over 64 KB");
    }

private:
    std::filesystem::path path;
};

// The whole save: the record to bytes, then the atomic replace of the file (with its syncs).
void Save(benchmark::State& state, const std::filesystem::path& base) {
    BenchFolder folder(base);
    TilvaroUserData& record = TilvaroUserData::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(record.Save());
        // The writes' outcomes, as the next frame takes them.
        engine::MainThread::Drain();
    }
    folder.Report(state);
}

// On the temp folder's disk: the two syncs of the atomic replace are the device's latency.
void BM_UserDataSave(benchmark::State& state) { Save(state, std::filesystem::temp_directory_path()); }
BENCHMARK(BM_UserDataSave)->Unit(benchmark::kMicrosecond);

// The same on a memory file system, where syncing costs next to nothing: what the game itself spends.
void BM_UserDataSaveOnMemoryDisk(benchmark::State& state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    Save(state, "/dev/shm");
}
BENCHMARK(BM_UserDataSaveOnMemoryDisk)->Unit(benchmark::kMicrosecond);

// What a save costs the frame in the game: the record and the preferences
// turned into bytes and handed to the writer thread, which writes them (and
// takes a burst of saves as one write) while the frame goes on.
void BM_SaveOnTheFrame(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Background);
    TilvaroUserData& record = TilvaroUserData::Instance();
    engine::Preferences& prefs = engine::Preferences::Instance();
    int best = 0;
    for (auto _ : state) {
        record.SecuredData.Coin += 1;
        benchmark::DoNotOptimize(record.Save());
        prefs.SetInt("BestScore", ++best);
        benchmark::DoNotOptimize(prefs.Save());
        state.PauseTiming();
        engine::MainThread::Drain();
        state.ResumeTiming();
    }
    engine::SaveWriter::Shared().Shutdown();
    engine::MainThread::Drain();
    state.counters["target_us"] = 200;
    folder.Report(state);
}
BENCHMARK(BM_SaveOnTheFrame)->Unit(benchmark::kMicrosecond);

// The first use of the record at start-up: read, parse, repair and the per-launch update.
void BM_UserDataLoad(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        TilvaroUserData::ResetInstanceForTests();
        benchmark::DoNotOptimize(&TilvaroUserData::Instance());
    }
    folder.Report(state);
}
BENCHMARK(BM_UserDataLoad)->Unit(benchmark::kMicrosecond);

// The byte format alone, without the disk.
void BM_UserDataWriteBytes(benchmark::State& state) {
    BenchFolder folder;
    const TilvaroUserData& record = TilvaroUserData::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(UserDataFormat::Write(record));
}
BENCHMARK(BM_UserDataWriteBytes)->Unit(benchmark::kMicrosecond);

void BM_UserDataReadBytes(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes = UserDataFormat::Write(TilvaroUserData::Instance());
    for (auto _ : state) benchmark::DoNotOptimize(UserDataFormat::Read(bytes));
}
BENCHMARK(BM_UserDataReadBytes)->Unit(benchmark::kMicrosecond);

} // namespace
