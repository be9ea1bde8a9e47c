/*
 * Starts the game inside the test process on a folder a killed launch left, and returns every
 * difference from the saved run as text. The saved run is copied out first, then the gameplay
 * scene is loaded, and a second ProgressData is built from the live scene objects so that the
 * digests of the two can be compared. Problems are collected in one list, so one failure does not
 * hide the next. The data folder, preferences and codec are shared by the whole process, so they
 * are set up before reading and reset at the end, and two checks must not overlap.
 */
#include "resilience/RestoreCheck.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/ProgressDataCodec.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "foundation/utils/EnumText.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/GameProgressTracker.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressDataJson.h"
#include "play/progress/ProgressHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/run/RunTestState.h"
#include "play/run/ScoreManager.h"
#include "play/scene/PlayScene.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeHooks.h"
#include "resilience/FolderCheck.h"
#include "resilience/SaveDigest.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "support/FrameDriver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace resilience {

namespace {

namespace fs = std::filesystem;

// Runs at both ends of a check so that nothing carries over from one folder to the next. It resets
// the codec too, which is why Check installs the codec after this call.
void ResetProcessState() {
    run_tests::RunTestState::ResetAll();
    ProgressDataCodec::Reset();
}

// Gives null for two or more live objects as well as for none, so a doubled board is reported just
// like a missing one.
template <class T>
T* One() {
    auto found = SceneObjects::FindLive<T>();
    return found.size() == 1 ? found.front() : nullptr;
}

// `when` names the step that has just finished. Check calls this after loading and again after the
// run, so a file set aside while loading is listed under both.
void SetAsideFiles(const fs::path& folder, const std::string& when, std::vector<std::string>& problems) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (FolderCheck::IsSetAside(entry.path().filename().string()))
            problems.push_back(when + ": " + entry.path().filename().string() + " was set aside");
}

// Cells as read back: a never-filled cell and an emptied one are the same empty cell.
std::vector<std::string> AsRead(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const std::string& row : rows) {
        std::string text;
        size_t start = 0;
        // The `<=` keeps an empty last cell: for "a," the second pass starts at 2, the row's size,
        // and still reads one cell. An empty row likewise gives one cell.
        while (start <= row.size()) {
            size_t end = row.find(',', start);
            if (end == std::string::npos) end = row.size();
            const BlockSaveData cell = BoardProgress::ParseBlockSaveData(std::string_view(row).substr(start, end - start));
            // Every cell adds some text, at least "Empty", so an empty `text` can only mean the
            // first cell and the commas fall right. The hive part is added only when set.
            text += (text.empty() ? "" : ",") + (cell.BlockID == BlockID::Empty
                                                     ? std::string("Empty")
                                                     : EnumText::Name(cell.BlockID) + "-" + cell.BlockSpriteTag + "-" +
                                                           std::to_string(cell.MaxHp) + "-" + std::to_string(cell.Hp) +
                                                           (cell.HiveId.empty() ? "" : "-" + cell.HiveId));
            start = end + 1;
        }
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<ShapeInfo> ClosedUp(const std::vector<ShapeInfo>& saved, size_t slots) {
    std::vector<ShapeInfo> row;
    // With three slots, a saved row of A, none, B becomes A, B, none. Shapes beyond the slot count
    // are dropped, and the row is then filled up with empty shapes.
    for (const ShapeInfo& shape : saved)
        if (!shape.id.empty() && row.size() < slots) row.emplace_back(false, shape.id, shape.shapeRotation);
    row.resize(std::max(row.size(), slots), ShapeInfo(false, std::string(), 0.0f));
    return row;
}

// Needs the gameplay scene loaded and stepped, because it reads the live objects. It returns early
// when one of them is missing or no saved run was taken up, as there is then nothing to compare.
void CompareRun(const ProgressData& saved, std::vector<std::string>& problems) {
    GamePlay* board = One<GamePlay>();
    BlockShapesController* tray = One<BlockShapesController>();
    GamePlayUI* run = One<GamePlayUI>();
    LevelupSystem* levels = One<LevelupSystem>();
    if (board == nullptr || tray == nullptr || run == nullptr || levels == nullptr) {
        problems.push_back("the play scene lacks its board, shapes or run");
        return;
    }
    if (run->progressData == nullptr) {
        problems.push_back("the classic run started fresh instead of taking up the saved run");
        return;
    }
    // The board as restored, in the saved run's own form.
    ProgressData shown;
    shown.gridData = BoardProgress::GetGridData(*board);
    shown.currentShapesInfo = tray->GetCurrentShapesInfo();
    shown.totalShapesPlaced = tray->GetTotalShapesPlaced();
    shown.totalLinesCompleted = run->totalLinesCompleted;
    shown.rescueDone = run->rescueDone;
    shown.levelupSystemData = levels->baseData;
    ScoreManager* score = One<ScoreManager>();
    // Without a single ScoreManager the score becomes -1, so a saved score of 0 does not pass as
    // restored.
    shown.score = score != nullptr ? score->Score : -1;
    ProgressData expected = saved.DeepCopy();
    // The saved shapes close up to the left, and the advance flag is not restored.
    expected.currentShapesInfo = ClosedUp(saved.currentShapesInfo, shown.currentShapesInfo.size());
    // ClosedUp clears the same flag on the expected side, so it cannot cause a difference.
    for (ShapeInfo& shape : shown.currentShapesInfo) shape.isAdvanceShape = false;
    // A run saved without a grid gives no board to expect, so the restored one is accepted. This
    // has to come before both grids are rewritten by AsRead.
    if (saved.gridData.empty()) expected.gridData = shown.gridData;
    expected.gridData = AsRead(expected.gridData);
    shown.gridData = AsRead(shown.gridData);
    const std::string want = SaveDigest::OfRun(expected);
    const std::string got = SaveDigest::OfRun(shown);
    if (want != got) problems.push_back("the restored run differs from the saved one:\n  saved    " + want + "\n  restored " + got);
}

} // namespace

// The folder should be a copy, since the scene really runs on it and may write there. The two
// driver settings apply only where the environment has none yet.
std::vector<std::string> RestoreCheck::Check(const fs::path& folder, const AfterLaunch& afterLaunch) {
    // The launch checked here is headless.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> problems;
    engine::DataFolder::Set(folder);
    engine::Preferences& prefs = engine::Preferences::Instance();
    // A failed load is noted and the check goes on, so later problems are reported too.
    if (!prefs.Load(folder / FolderCheck::PreferencesFile)) problems.push_back("the preferences did not load");
    ResetProcessState();
    GameProgressTracker::InstallCodec();

    // Holds a deep copy taken before the scene starts, so playing frames cannot change what the
    // run is compared with. It stays empty when no run is stored, and CompareRun is then skipped.
    std::optional<ProgressData> saved;
    {
        std::shared_ptr<ProgressData> stored = TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal);
        const std::string legacyKey = GameProgressTracker::LegacyKey(GameMode::Mode9x9Normal);
        if (prefs.HasKey(legacyKey)) {
            // Parsing without exceptions gives a discarded value for broken text, and the run from
            // the record is then kept. A legacy run that does parse takes its place.
            const nlohmann::json legacy = nlohmann::json::parse(prefs.GetString(legacyKey), nullptr, false);
            if (!legacy.is_discarded()) stored = ProgressDataJson::Read(legacy);
        }
        if (stored) saved = stored->DeepCopy();
    }
    SetAsideFiles(folder, "loading the record", problems);

    {
        // The driver lives only in this block, so the scene and its runtime are gone before the
        // last folder check and the resets below.
        testing_support::FrameDriver driver;
        GameScenes::Register(driver.Runtime);
        PlayScene::Register(driver.Runtime);
        DataHelper::SetCurrentGameMode(GameMode::Mode9x9Normal);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        driver.Step(2);
        if (saved) CompareRun(*saved, problems);
        // Runs while the scene is still loaded and after the comparison, so the callback sees the
        // record as the launch left it. An empty callback is allowed.
        if (afterLaunch) afterLaunch(TilvaroUserData::Instance(), problems);
        driver.Runtime.Scenes().UnloadAll();
        driver.Step();
    }
    SetAsideFiles(folder, "starting the run", problems);

    // Clears the shared state again, because the kill tests call Check many times in one process.
    ResetProcessState();
    prefs.DeleteAll();
    engine::DataFolder::Reset();
    return problems;
}

} // namespace resilience
