// The running game: its JSON form as the player record (and the earlier
// preference form) stores it, or bare row text, one board row a line. The
// record is restored onto a 9x9 board as a run start does: run counters,
// goals with the multiplier state, then the rows.
//  - A record that reads is written in a form that reads back equal.
//  - Writing the restored board and restoring that gives the same board, the
//    same hives and the same multiplier values: a restore loses nothing the
//    next save would need, and every cell text the writer makes reads cleanly.
//  - The resumed run's first placement moves the multiplier state on.
#include "engine/core/Log.h"
#include "foundation/utils/TextSplit.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/PlayScene.h"
#include "play/board/Block.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressDataJson.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace {

std::shared_ptr<ProgressData> ReadRecord(std::string_view text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) {
        std::shared_ptr<ProgressData> record = ProgressDataJson::Read(json);
        fuzz::Check(record != nullptr, "an object does not read as a running game");
        const nlohmann::json written = ProgressDataJson::Write(*record);
        std::shared_ptr<ProgressData> again = ProgressDataJson::Read(written);
        fuzz::Check(again != nullptr && ProgressDataJson::Write(*again) == written,
                    "a written running game reads back different");
        return record;
    }
    auto record = std::make_shared<ProgressData>();
    for (std::string_view row : SplitText(text, '\n')) record->gridData.emplace_back(row);
    return record;
}

struct Restored {
    std::vector<std::string> Rows;
    std::map<std::string, std::vector<engine::Weak<Block>>> Hives;
    std::map<int, int> Multipliers;
};

Restored Restore(fuzz::PlayScene& play, const std::shared_ptr<ProgressData>& record) {
    if (record->CanRestoreGoals())
        play.Goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, std::nullopt, record->puzzleData,
                                         record->requirementsProgress, record->scoreModeMultiplierSpawner);
    else
        play.Goals->CleanUp();
    BoardProgress::UpdateBoard(*play.Board, record.get());
    Restored restored;
    restored.Rows = BoardProgress::GetGridData(*play.Board);
    restored.Hives = play.Goals->Hives();
    restored.Multipliers = play.Goals->ScoreModeMultiplierSpawner()->SpawnedValues;
    return restored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::PlayScene& play = fuzz::PlayScene::Get();
    // Every run starts on a board as built: no cell has held a block yet.
    play.Goals->CleanUp();
    for (const auto& row : play.Board->allRows)
        for (Block* cell : row) {
            cell->PlaceBlock(BlockID::Empty, true);
            cell->BlockSpriteTag.clear();
        }

    std::shared_ptr<ProgressData> record = ReadRecord(fuzz::Text(data, size));
    play.Levels->LoadLevelupSystemData(record->levelupSystemData);
    const Restored first = Restore(play, record);

    const int side = play.Board->BoardSize();
    fuzz::Check(static_cast<int>(first.Rows.size()) == side, "a written board has the wrong number of rows");
    for (const std::string& row : first.Rows) {
        const auto cells = SplitText(row, ',');
        fuzz::Check(static_cast<int>(cells.size()) == side, "a written row has the wrong number of cells: " + row);
        for (std::string_view cell : cells) {
            bool clean = true;
            BoardProgress::ParseBlockSaveData(cell, clean);
            fuzz::Check(clean, "the writer made a cell text its reader cannot read: " + std::string(cell));
        }
    }

    auto written = std::make_shared<ProgressData>(*record);
    written->gridData = first.Rows;
    const Restored second = Restore(play, written);
    // Cell by cell as read: a never-filled and an emptied cell are both empty.
    for (size_t i = 0; i < first.Rows.size(); ++i) {
        const auto before = SplitText(first.Rows[i], ',');
        const auto after = SplitText(second.Rows[i], ',');
        bool same = before.size() == after.size();
        for (size_t j = 0; same && j < before.size(); ++j)
            same = BoardProgress::ParseBlockSaveData(before[j]) == BoardProgress::ParseBlockSaveData(after[j]);
        fuzz::Check(same, "a board restored from its own save differs:\n  " + first.Rows[i] + "\n  " + second.Rows[i]);
    }
    fuzz::Check(second.Hives.size() == first.Hives.size(), "a board restored from its own save lost hives");
    for (const auto& [id, cells] : first.Hives) {
        auto found = second.Hives.find(id);
        fuzz::Check(found != second.Hives.end() && found->second.size() == cells.size(),
                    "hive " + id + " changed when restored from its own save");
        for (size_t i = 0; i < cells.size(); ++i)
            fuzz::Check(found->second[i].Get() == cells[i].Get(), "hive " + id + " moved when restored from its own save");
    }
    fuzz::Check(second.Multipliers == first.Multipliers, "multiplier values changed when restored from their own save");

    // The first placement of the resumed run: the multiplier countdown and values move on.
    Gameplay::ScoreModeMultiplierSpawner& spawner = *play.Goals->ScoreModeMultiplierSpawner();
    spawner.GetSpawnAmount();
    spawner.DecreaseMultiplierValues();
    for (const auto& [id, value] : spawner.SpawnedValues) spawner.GetFinalBonusScoreOf(id);
    return 0;
}
