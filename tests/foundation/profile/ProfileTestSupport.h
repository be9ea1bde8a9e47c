#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Preferences.h"
#include "foundation/profile/CurrencyManager.h"
#include "foundation/profile/ProfileHooks.h"
#include "foundation/profile/ProfileManager.h"
#include "foundation/profile/SessionManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace profile_tests {

// A scene on a manual clock, preferences in a fresh file, and an asset root of
// the test's own holding only "settings/AppSettings.json" (written by the test).
class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() {
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().DeleteAll();
        std::filesystem::create_directories(folder / "assets/settings");
        engine::Assets::SetRoot(folder / "assets");
        WriteAppSettings("{}");
        driver.LoadEmptyScene("Profile");
        ClearStatics();
    }
    ~ProfileTest() override {
        ClearStatics();
        engine::Preferences::Instance().DeleteAll();
        engine::Assets::SetRoot({});
    }

    static void ClearStatics() {
        ProfileHooks::Reset();
        Corvend::ProfileManager::OnSoundStatusChangedEvent.Clear();
        Corvend::ProfileManager::OnMusicStatusChangedEvent.Clear();
        Corvend::ProfileManager::OnVibrationStatusChangedEvent.Clear();
        Corvend::ProfileManager::OnNotificationStatusChangedEvent.Clear();
        Corvend::CurrencyManager::OnCurrencyUpdated.Clear();
        Corvend::SessionManager::OnSessionUpdatedEvent.Clear();
    }
    using ProfileHooks = Corvend::ProfileHooks;

    void WriteAppSettings(const std::string& json) const {
        std::ofstream(folder / "assets/settings/AppSettings.json") << json;
    }

    // Every switch notification in the order raised, as "sound:0", "music:1", ...
    void RecordSwitchEvents() {
        using PM = Corvend::ProfileManager;
        PM::OnSoundStatusChangedEvent.Add([this](bool on) { events.push_back(std::string("sound:") + (on ? "1" : "0")); });
        PM::OnMusicStatusChangedEvent.Add([this](bool on) { events.push_back(std::string("music:") + (on ? "1" : "0")); });
        PM::OnVibrationStatusChangedEvent.Add(
            [this](bool on) { events.push_back(std::string("vibration:") + (on ? "1" : "0")); });
        PM::OnNotificationStatusChangedEvent.Add(
            [this](bool on) { events.push_back(std::string("notification:") + (on ? "1" : "0")); });
    }

    // The profile as a scene would get it: made on first use, started one frame later.
    Corvend::ProfileManager& StartedProfile() {
        Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
        driver.Step();
        return *profile;
    }

    static bool Logged(const engine::LogCapture& log, engine::LogLevel level, std::string_view fragment) {
        for (const engine::LogLine& line : log.Lines())
            if (line.Level == level && line.Text.find(fragment) != std::string::npos) return true;
        return false;
    }

    static engine::Preferences& Prefs() { return engine::Preferences::Instance(); }
    // What a relaunch would read: the file on disk, not the memory.
    engine::Preferences StoredPrefs() const { return engine::Preferences(folder / "prefs.json"); }

    testing_support::TempFolder folder{"tilvaro-profile"};
    testing_support::FrameDriver driver;
    std::vector<std::string> events;
};

} // namespace profile_tests
