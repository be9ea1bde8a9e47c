#pragma once

#include "foundation/SkillButtonID.h"
#include "foundation/time/DateTime.h"
#include "foundation/userdata/DailyPuzzleData.h"

#include <memory>
#include <optional>
#include <string>

// Once per local calendar day: one puzzle, a random journey level, with one
// random booster (never Break) as its reward. Kept in the player record. A
// plain object made on first use and kept for the process.
class DailyPuzzleDataManager {
public:
    using DailyPuzzleData = ::DailyPuzzleData;

    std::optional<DailyPuzzleData> Data;

    static DailyPuzzleDataManager& Instance();
    // Drops the manager so the next Instance() reads the record again. For tests.
    static void ResetInstanceForTests();

    // A new puzzle, saved, when forced, when there is none or when it is not today's.
    void RefreshData(bool forceNew);
    DailyPuzzleData CreateNewData() const;
    // Puts Data into the player record and saves it.
    void SaveData();
    // The won puzzle: marked, saved, and its booster granted once.
    void CompleteDailyPuzzle();

    // The device's local date (not trusted time) as the record's tick text.
    static std::string TodayKey();
    // When the next puzzle comes: the day after the puzzle's own day.
    DateTime NextPuzzleTime() const;

private:
    static std::unique_ptr<DailyPuzzleDataManager>& Slot();
};
