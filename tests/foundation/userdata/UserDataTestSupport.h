#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"
#include "foundation/time/DateTime.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "foundation/userdata/ProgressDataCodec.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataFormat.h"
#include "foundation/userdata/UserDataHelper.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// The running game as play defines it; the record's tests stand in for play with a small one.
class ProgressData {
public:
    std::vector<std::string> gridData;
    int score = 0;
};

// A fresh data folder and preference file per test, no loaded record, no
// installed seams, and a manual device clock at 2026-01-01 23:30 UTC with
// the local time two hours ahead (so the local day is 2 January).
class UserDataTest : public ::testing::Test {
protected:
    UserDataTest() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("tilvaro-userdata-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
        engine::Preferences::Open(folder / "prefs.json");
        driver.Clock.SetUtc(engine::ManualClock::DefaultStart() + std::chrono::minutes(23 * 60 + 30));
        driver.Clock.SetLocalOffset(std::chrono::minutes(120));
        Clean();
    }
    ~UserDataTest() override {
        Clean();
        engine::FileSystem::SetFaultBeforeRenameForTests(false);
        // Nothing handed to the writer outlives the test, nor a failed write kept for its retry.
        engine::SaveWriter::Shared().ResetForTests();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    static void Clean() {
        TilvaroUserData::ResetInstanceForTests();
        PlayerStateMirror::Reset();
        LegacyPurchaseFlags::Reset();
        ProgressDataCodec::Reset();
        UserDataHelper::OnResourcesItemChanged.Clear();
    }

    // The next use loads from disk again, as a new launch would.
    static TilvaroUserData& Relaunch() {
        TilvaroUserData::ResetInstanceForTests();
        return TilvaroUserData::Instance();
    }

    static engine::Preferences& Prefs() { return engine::Preferences::Instance(); }
    // Preference values as stored on disk, not just in memory.
    engine::Preferences StoredPrefs() const { return engine::Preferences(folder / "prefs.json"); }

    std::filesystem::path Current() const { return folder / "usrobs.bin"; }
    std::filesystem::path Older() const { return folder / "usr.bin"; }

    // A save file's text around a record written as JSON.
    static std::string SaveText(const nlohmann::ordered_json& record, int version = UserDataFormat::CurrentVersion) {
        nlohmann::ordered_json root;
        root["Format"] = UserDataFormat::FormatName;
        root["Version"] = version;
        root["Record"] = record;
        return root.dump();
    }
    // The record of a new player as the file holds it.
    static nlohmann::ordered_json NewRecordJson() {
        return nlohmann::ordered_json::parse(UserDataFormat::Write(TilvaroUserData()))["Record"];
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // As the game reads it: after any write of the file handed to the save writer.
    static std::string ReadFile(const std::filesystem::path& path) { return engine::FileSystem::ReadAll(path).value_or(""); }
    static nlohmann::ordered_json ReadRecordJson(const std::filesystem::path& path) {
        return nlohmann::ordered_json::parse(ReadFile(path))["Record"];
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Ticks of the local midnight the manual clock is in (2026-01-02).
    static int64_t LocalToday() { return DateTime::FromParts(2026, 1, 2).Ticks(); }

    std::filesystem::path folder;
    testing_support::FrameDriver driver;
};
