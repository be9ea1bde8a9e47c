// The player record file "usrobs.bin", read as the game reads it: first the
// format reader alone, then the whole first use of TilvaroUserData::Instance
// over the bytes on disk, with play's running-game reader installed.
//  - A record that reads is written in a form that reads back clean and equal.
//  - A file that cannot be read is kept aside unchanged and a new record is
//    used; a damaged one is kept aside unchanged and what could be read is used.
//  - Whatever the first use left on disk loads again, clean, to the same record,
//    and the journey bookkeeping runs on the loaded counters without fault.
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataFormat.h"
#include "foundation/userdata/UserDataHelper.h"
#include "fuzz/support/FuzzSupport.h"
#include "play/levels/GameplayUtils.h"
#include "play/progress/GameProgressTracker.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Outcome = UserDataHelper::ReadResult::Outcome;

std::string Contents(const std::filesystem::path& path) {
    std::optional<std::string> bytes = engine::FileSystem::ReadAll(path);
    return bytes ? *bytes : std::string();
}

// The record part of a written file, without what changes from launch to launch.
nlohmann::json Comparable(const TilvaroUserData& record) {
    nlohmann::json written = nlohmann::json::parse(UserDataFormat::Write(record))["Record"];
    written.erase("UserId");
    written["TrackingData"].erase("FirstOpenDate");
    written["TrackingData"].erase("LastOpenDate");
    return written;
}

void CheckReaderAlone(std::string_view text) {
    UserDataFormat::ReadResult read = UserDataFormat::Read(text);
    if (!read.Record) {
        fuzz::Check(!read.Problem.empty(), "a refused file comes without a reason");
        return;
    }
    fuzz::Check(read.Damaged == !read.Problem.empty(), "damage and its reason disagree");
    const std::string written = UserDataFormat::Write(*read.Record);
    UserDataFormat::ReadResult again = UserDataFormat::Read(written);
    fuzz::Check(again.Record != nullptr, "a written record does not read back");
    fuzz::Check(!again.Damaged, "a written record reads back damaged: " + again.Problem);
    fuzz::Check(UserDataFormat::Write(*again.Record) == written, "a written record changes when read back");
}

void CheckFirstUse(std::string_view text) {
    fuzz::ClearScratchFolder();
    const std::filesystem::path path = UserDataHelper::CurrentSavePath();
    fuzz::Check(engine::FileSystem::WriteAtomic(path, text), "cannot write the input file");
    const UserDataHelper::ReadResult before = UserDataHelper::ReadSaveFile(path);

    // The older file is not looked for: this version has saved before.
    engine::Preferences::Instance().DeleteAll();
    engine::Preferences::Instance().SetInt(TilvaroUserData::TakeoverDoneKey, 1);
    TilvaroUserData::ResetInstanceForTests();
    TilvaroUserData& record = TilvaroUserData::Instance();

    const std::filesystem::path folder = path.parent_path();
    const std::string name = path.filename().string();
    switch (before.State) {
    case Outcome::Unreadable: {
        fuzz::Check(Contents(folder / (name + ".unreadable-1")) == text, "an unreadable save was not kept as it was");
        TilvaroUserData fresh;
        fresh.FixData();
        fuzz::Check(Comparable(record) == Comparable(fresh), "an unreadable save was partly applied");
        break;
    }
    case Outcome::Damaged:
        fuzz::Check(Contents(folder / (name + ".damaged-1")) == text, "a damaged save was not kept as it was");
        break;
    case Outcome::Loaded:
        fuzz::Check(!std::filesystem::exists(folder / (name + ".damaged-1")) &&
                        !std::filesystem::exists(folder / (name + ".unreadable-1")),
                    "a clean save was moved aside");
        break;
    case Outcome::Missing: fuzz::Fail("the save file vanished");
    }

    // The running games go through play's reader and out through its writer.
    for (const GameplayProgress& entry : record.GameplayProgressData) record.GetGameplayProgress(entry.GameMode);
    fuzz::Check(record.Save(), "the loaded record cannot be saved");
    const nlohmann::json loaded = Comparable(record);

    // The next launch finds a clean file holding the same record.
    fuzz::Check(UserDataHelper::ReadSaveFile(path).State == Outcome::Loaded, "a saved record does not load clean");
    engine::Preferences::Instance().SetInt(TilvaroUserData::TakeoverDoneKey, 1);
    TilvaroUserData::ResetInstanceForTests();
    TilvaroUserData& relaunched = TilvaroUserData::Instance();
    fuzz::Check(Comparable(relaunched) == loaded, "the saved record loads back different");

    // A journey level ends on the loaded counters: the difficulty, then a win and a loss booked.
    const LevelDesign::ShapeSpawnDifficultyAdjustment everyLevel{1, 1};
    GameplayUtils::GetDifficultyOfLevel(nullptr, &relaunched, 10);
    GameplayUtils::RecordJourneyWin(relaunched, everyLevel, 10);
    GameplayUtils::RecordJourneyLoss(relaunched, everyLevel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    GameProgressTracker::InstallCodec();
    const std::string_view text = fuzz::Text(data, size);
    CheckReaderAlone(text);
    CheckFirstUse(text);
    return 0;
}
