/*
 * Creates, stores and completes the puzzle of the day. Instance copies the player record's puzzle
 * on first use and refreshes it; later day changes are noticed only when RefreshData is called
 * again. Data is a working copy, so changes to it reach the record through SaveData.
 */
#include "play/daily/DailyPuzzleDataManager.h"

#include "engine/platform/Random.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumUtilsCustom.h"
#include "play/levels/LevelDesign.h"

#include <algorithm>

std::unique_ptr<DailyPuzzleDataManager>& DailyPuzzleDataManager::Slot() {
    static std::unique_ptr<DailyPuzzleDataManager> slot;
    return slot;
}

DailyPuzzleDataManager& DailyPuzzleDataManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<DailyPuzzleDataManager>();
        slot->Data = TilvaroUserData::Instance().DailyPuzzleData;
        slot->RefreshData(false);
    }
    return *slot;
}

void DailyPuzzleDataManager::ResetInstanceForTests() { Slot().reset(); }

std::string DailyPuzzleDataManager::TodayKey() { return TimeUtils::ToTicksAsString(DeviceClock::LocalToday()); }

void DailyPuzzleDataManager::RefreshData(bool forceNew) {
    // Any other day makes the puzzle stale, including an earlier one after the device clock is set
    // back.
    if (Data && !forceNew && Data->CreateTime == TodayKey()) return;
    Data = CreateNewData();
    SaveData();
}

DailyPuzzleDataManager::DailyPuzzleData DailyPuzzleDataManager::CreateNewData() const {
    DailyPuzzleData made;
    made.CreateTime = TodayKey();
    made.IsCompleted = false;
    const int rows = static_cast<int>(LevelDesign::LevelDesign::Instance().Levels.size());
    // With 50 rows this is Range(1, 51); an empty design still gives Range(1, 2).
    made.RandomLevel = engine::Random::Shared().Range(1, std::max(rows, 1) + 1);
    made.Reward = EnumUtilsCustom::Random<SkillButtonID>(SkillButtonID::BREAK);
    return made;
}

void DailyPuzzleDataManager::SaveData() {
    if (!Data) return;
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.DailyPuzzleData = Data;
    record.Save();
}

void DailyPuzzleDataManager::CompleteDailyPuzzle() {
    if (!Data) RefreshData(false);
    // The reward is granted once per puzzle, however often its level is won.
    if (Data->IsCompleted) return;
    // The mark is saved before the booster is added, so an interruption between the two saves
    // can't lead to a second grant.
    Data->IsCompleted = true;
    SaveData();
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.AddBooster(Data->Reward, 1);
    record.Save();
}

DateTime DailyPuzzleDataManager::NextPuzzleTime() const {
    // A puzzle made on the 5th gives midnight of the 6th, even when asked on the 7th.
    const DateTime day = Data ? TimeUtils::ToDateTime(Data->CreateTime).Date() : DeviceClock::LocalToday();
    return day.AddDays(1);
}
