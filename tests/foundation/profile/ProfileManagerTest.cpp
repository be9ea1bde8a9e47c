/*
 * Checks the player's settings and records: the four switches, review prompt counts, app settings,
 * scores per mode, the ad-free flag and the link to the vibration service. Most tests prepare
 * preferences or a settings file first and only then start the profile, because initialising is
 * what reads them and announces stored-off switches. Switch events are recorded as text such as
 * sound:0, which lets a test compare their order and state in one go. Values that must survive a
 * restart are read back through StoredPrefs.
 */
#include "ProfileTestSupport.h"

#include "engine/core/Log.h"

#include <functional>

namespace profile_tests {
namespace {

using Corvend::ProfileManager;

class ProfileManagerTest : public ProfileTest {};

TEST_F(ProfileManagerTest, FirstLaunchHasEverySwitchOnAndRaisesNothing) {
    // Recording begins before the profile starts, otherwise events raised during the start would
    // be missed.
    RecordSwitchEvents();
    ProfileManager& profile = StartedProfile();

    EXPECT_TRUE(profile.HasInitialised());
    EXPECT_TRUE(profile.IsSoundEnabled());
    EXPECT_TRUE(profile.IsMusicEnabled());
    EXPECT_TRUE(profile.IsVibrationEnabled());
    EXPECT_TRUE(profile.IsNotificationEnabled());
    EXPECT_FALSE(profile.IsAppAdFree());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Prefs().HasKey("isSoundEnabled")) << "reading the switches stores nothing";
}

TEST_F(ProfileManagerTest, StoredOffSwitchesAreAnnouncedInOrderAtStart) {
    // The stored value is inverted: 1 means off, and a missing key means on. The keys are written
    // in the reverse of the expected order, so the announcements cannot simply follow the order of
    // writing.
    for (const char* key : {"isNotificationEnabled", "isVibrationEnabled", "isMusicEnabled", "isSoundEnabled"})
        Prefs().SetInt(key, 1);
    // This flag is not inverted, 1 means ad-free, and it raises no event.
    Prefs().SetInt("isUserAdFree", 1);
    RecordSwitchEvents();
    ProfileManager& profile = StartedProfile();

    EXPECT_EQ(events, (std::vector<std::string>{"sound:0", "music:0", "vibration:0", "notification:0"}));
    EXPECT_FALSE(profile.IsSoundEnabled());
    EXPECT_FALSE(profile.IsNotificationEnabled());
    EXPECT_TRUE(profile.IsAppAdFree());
}

TEST_F(ProfileManagerTest, VibrationsDisabledByTheBuildForceTheSwitchOffSilently) {
    // The build setting wins over the switch's default of on. Unlike a stored-off switch, this
    // neither announces nor stores anything.
    WriteAppSettings(R"({"enableVibrations": false})");
    RecordSwitchEvents();
    ProfileManager& profile = StartedProfile();

    EXPECT_FALSE(profile.IsVibrationEnabled());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Prefs().HasKey("isVibrationEnabled"));
}

// Each switch: stored off, it is announced off at start; a toggle stores 0 (on
// disk), announces true and, for sound and vibration only, reports to analytics.
struct SwitchCase {
    // Preference key, holding 0 for on and 1 for off.
    const char* key;
    // First part of the recorded event text, before the colon and the state.
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing.
    void (*toggle)(ProfileManager&);
    bool (*read)(const ProfileManager&);
    bool reportsToAnalytics;
};

TEST_F(ProfileManagerTest, TogglingAStoredOffSwitchStoresAnnouncesAndReports) {
    const SwitchCase cases[] = {
        {"isSoundEnabled", "sound", [](ProfileManager& p) { p.ToggleSoundStatus(); },
         [](const ProfileManager& p) { return p.IsSoundEnabled(); }, true},
        {"isMusicEnabled", "music", [](ProfileManager& p) { p.ToggleMusicStatus(); },
         [](const ProfileManager& p) { return p.IsMusicEnabled(); }, false},
        {"isVibrationEnabled", "vibration", [](ProfileManager& p) { p.TogglVibrationStatus(); },
         [](const ProfileManager& p) { return p.IsVibrationEnabled(); }, true},
        {"isNotificationEnabled", "notification", [](ProfileManager& p) { p.ToggleNotificationStatus(); },
         [](const ProfileManager& p) { return p.IsNotificationEnabled(); }, false},
    };
    // One profile serves all the cases; calling Initialise again makes it read the preferences
    // afresh.
    ProfileManager& profile = StartedProfile();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Drops what the previous case stored, including the 1 left by its second toggle. Only the
        // current switch is then off, which is why exactly one event is expected.
        Prefs().DeleteAll();
        Prefs().SetInt(c.key, 1);
        ClearStatics();
        events.clear();
        // Lives for one pass of the loop and is captured by reference, so both hooks are assigned
        // anew in each pass.
        std::vector<std::string> reported;
        ProfileHooks::OnSettingSound = [&](bool on) { reported.push_back(std::string("sound:") + (on ? "1" : "0")); };
        ProfileHooks::OnSettingVibration = [&](bool on) {
            reported.push_back(std::string("vibration:") + (on ? "1" : "0"));
        };
        RecordSwitchEvents();

        profile.Initialise();
        EXPECT_EQ(events, std::vector<std::string>{std::string(c.name) + ":0"});
        EXPECT_FALSE(c.read(profile));
        EXPECT_TRUE(reported.empty()) << "reading the stored state is not a setting change";

        // Off to on: 0 is stored and the new state is announced after the event from Initialise,
        // hence the look at the last event only.
        c.toggle(profile);
        EXPECT_TRUE(c.read(profile));
        EXPECT_EQ(StoredPrefs().GetInt(c.key, -1), 0);
        EXPECT_EQ(events.back(), std::string(c.name) + ":1");
        // Music and notification expect an empty list here, so an unwanted report fails as well.
        EXPECT_EQ(reported, c.reportsToAnalytics ? std::vector<std::string>{std::string(c.name) + ":1"}
                                                 : std::vector<std::string>{});

        // On to off again, which stores 1.
        c.toggle(profile);
        EXPECT_FALSE(c.read(profile));
        EXPECT_EQ(StoredPrefs().GetInt(c.key, -1), 1);
        EXPECT_EQ(events.back(), std::string(c.name) + ":0");
    }
}

TEST_F(ProfileManagerTest, ReviewCountsAreReadFromTheSettings) {
    struct Case {
        const char* json;
        std::vector<int> launches;
        std::vector<int> gameOvers;
        // Whether a malformed number must be reported; cases with false fail if such an error does
        // appear.
        bool logsError;
    };
    // Spaces after a comma are accepted, and a disabled popup gives an empty list whatever its
    // counts say. One bad entry discards its whole list: 3,x,9 gives nothing, not 3 and 9, and the
    // trailing comma in 3, counts as a bad entry too. An entirely empty string is no error. The
    // other list is unaffected in each case.
    const Case cases[] = {
        {R"({"reviewPopupAppLaunchCount": "3,10, 25", "reviewPopupGameOverCount": "5"})", {3, 10, 25}, {5}, false},
        {R"({"showReviewPopupOnLaunch": false, "reviewPopupAppLaunchCount": "3,10",
             "showReviewPopupOnGameOver": false, "reviewPopupGameOverCount": "4"})", {}, {}, false},
        {R"({"reviewPopupAppLaunchCount": "", "reviewPopupGameOverCount": "2,7"})", {}, {2, 7}, false},
        {R"({"reviewPopupAppLaunchCount": "3,x,9", "reviewPopupGameOverCount": "6"})", {}, {6}, true},
        {R"({"reviewPopupAppLaunchCount": "3,", "reviewPopupGameOverCount": "1,2"})", {}, {1, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture per case keeps an error from an earlier case out of this one's result.
        engine::LogCapture log;
        WriteAppSettings(c.json);
        engine::GameObject& holder = driver.Runtime.Scenes().ActiveScene()->CreateObject("Profile");
        ProfileManager& profile = holder.AddComponent<ProfileManager>();
        profile.Initialise();

        EXPECT_EQ(profile.AppLaunchReviewSessions(), c.launches);
        EXPECT_EQ(profile.GameOverReviewSessions(), c.gameOvers);
        EXPECT_EQ(Logged(log, engine::LogLevel::Error, "is not a whole number"), c.logsError);
        EXPECT_TRUE(profile.HasInitialised()) << "bad design data is reported, the switches are still read";
        // Removes this case's profile before the next one reads its own settings.
        driver.Runtime.DestroyImmediate(holder);
    }
}

TEST_F(ProfileManagerTest, SettingsFallBackToNewAssetValues) {
    // Three kinds of member are covered: valid ones are taken over, one with text in place of a
    // number keeps 35, and those not mentioned keep their defaults.
    WriteAppSettings(R"({"defaultGemsAmount": 500, "supportURL": "https://help.example", "rescueGameGemsAmount": "x"})");
    ProfileManager& profile = *ProfileManager::Instance();
    // No frame has run yet, so the getter itself has to trigger the initialisation.
    const Corvend::AppSettings& settings = profile.GetAppSettings();
    EXPECT_TRUE(profile.HasInitialised()) << "asking for the settings initialises";
    EXPECT_EQ(settings.defaultGemsAmount, 500);
    EXPECT_EQ(settings.supportURL, "https://help.example");
    EXPECT_EQ(settings.rescueGameGemsAmount, 35) << "a member of the wrong type keeps its default";
    EXPECT_EQ(settings.watchVideoRewardAmount, 35);
    EXPECT_FLOAT_EQ(settings.minRatingToNavigateToStore, 4.5f);
    EXPECT_TRUE(settings.enableVibrations);
}

TEST_F(ProfileManagerTest, MissingSettingsAssetIsAnErrorAndTheBuiltInValuesHold) {
    // Must happen before the profile is first asked for, since the settings are read then. The
    // fallback of 240 equals the first-launch balance in CurrencyManagerTest.
    std::filesystem::remove(folder / "assets/settings/AppSettings.json");
    engine::LogCapture log;
    ProfileManager& profile = *ProfileManager::Instance();
    EXPECT_EQ(profile.GetAppSettings().defaultGemsAmount, 240);
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "AppSettings"));
}

TEST_F(ProfileManagerTest, ShippedSettingsParseWithoutComplaint) {
    // The root is changed before the profile starts, because the settings are read from it at that
    // point.
    engine::Assets::SetRoot({});
    engine::LogCapture log;
    ProfileManager& profile = StartedProfile();
    EXPECT_FALSE(profile.AppLaunchReviewSessions().empty());
    EXPECT_FALSE(profile.GameOverReviewSessions().empty());
    EXPECT_EQ(profile.GetAppSettings().dailyRewardsSettings.size(), 7u);
    // Filtered by tag, so only messages from these two sources count against the asset.
    EXPECT_FALSE(Logged(log, engine::LogLevel::Warning, "[AppSettings]"));
    EXPECT_FALSE(Logged(log, engine::LogLevel::Error, "[ProfileManager]"));
}

TEST_F(ProfileManagerTest, BestScoresAndLevelsAreKeptPerModeWithoutComparing) {
    ProfileManager& profile = StartedProfile();
    profile.SetBestScore(1200, GameMode::Mode9x9Normal);
    profile.SetHighestLevelReached(7, GameMode::Mode9X9LevelBase);

    // The key is a prefix plus the mode's name, with letter case kept: 9x9 in one mode, 9X9 in the
    // other. Changing how a name is spelled would leave existing scores under the old key.
    EXPECT_EQ(StoredPrefs().GetInt("bestScore_Mode9x9Normal"), 1200);
    // A mode with nothing stored reads as 0, and a value written for one mode does not show up in
    // the other.
    EXPECT_EQ(profile.GetBestScore(GameMode::Mode9X9LevelBase), 0);
    EXPECT_EQ(StoredPrefs().GetInt("highestLevelReached_Mode9X9LevelBase"), 7);
    EXPECT_EQ(profile.GetHighestLevelReached(GameMode::Mode9x9Normal), 0);

    // 300 replaces the higher 1200, so a caller that forgot to compare would lose the record.
    profile.SetBestScore(300, GameMode::Mode9x9Normal);
    EXPECT_EQ(profile.GetBestScore(GameMode::Mode9x9Normal), 300) << "callers compare; the setter stores";
}

TEST_F(ProfileManagerTest, AdFreeFlagIsStored) {
    ProfileManager& profile = StartedProfile();
    profile.SetAppAsAdFree();
    EXPECT_TRUE(profile.IsAppAdFree());
    EXPECT_EQ(StoredPrefs().GetInt("isUserAdFree"), 1);
}

TEST_F(ProfileManagerTest, ActivationStartsAndStopsTheVibrationService) {
    std::vector<std::string> calls;
    // Both hooks are set before the start, because the first recorded call comes from bringing the
    // profile up; the other two come from switching the object off and on.
    ProfileHooks::StartHaptics = [&] { calls.push_back("start"); };
    ProfileHooks::StopHaptics = [&] { calls.push_back("stop"); };
    ProfileManager& profile = StartedProfile();
    profile.GetGameObject().SetActive(false);
    profile.GetGameObject().SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop", "start"}));
}

} // namespace
} // namespace profile_tests
