/*
 * Connects the game to the platform's games services for sign-in, scores and achievements.
 * Achievement progress is applied at once when the player is signed in and the achievements are
 * loaded, and otherwise waits in achievementCommandQueue. A successful Login stores the auto-login
 * key, sends the best score, loads the achievements and then drains the queue; a failed one
 * discards the loaded achievements, so new progress queues again. Callbacks that need the manager
 * hold it weakly, because it may be gone when the platform answers.
 */
#include "services/SocialManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
sdk::GamesServicesSdk& Platform() { return sdk::SdkRegistry::GamesServices(); }

std::string DateText(std::chrono::system_clock::time_point point) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[48];
    // Month first and in UTC: 5 March 2024 reads 03/05/2024. The tm fields count months from 0 and
    // years from 1900, hence the additions.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900);
    return text;
}

// The best classic score as the profile keeps it.
int BestClassicScore() { return engine::Preferences::Instance().GetInt("bestScore_Mode9x9Normal"); }
} // namespace

SocialManager::AchievementData::AchievementData(sdk::GamesServicesSdk::Achievement platform, int total)
    : baseData(std::move(platform)), totalPoints(total), incremental(total > 1) {
    // Points already earned are worked back from the platform's percentage: 35 percent of 20 gives
    // 7, while 50 percent of 5 is 2.5 and rounds to 2.
    const double exact = baseData.PercentCompleted * static_cast<double>(totalPoints) / 100.0;
    // Narrowed to single precision, then to the nearest whole point (halves to even).
    processPoints = static_cast<int>(std::nearbyint(static_cast<float>(exact)));
    engine::Log::Info("Create achievement -> totalPoints: " + std::to_string(totalPoints) +
                      ", processPoints: " + std::to_string(processPoints) +
                      ", percentCompleted: " + std::to_string(baseData.PercentCompleted));
}

void SocialManager::AchievementData::AddProcessPoints(int points) {
    if (baseData.Completed || points <= 0) return;
    processPoints += points;
    // With 7 of 20 points done, adding 5 gives 12 and so 60 percent. The divisor is kept at 1 or
    // more in case the configured target is 0, and the clamp holds an overshoot at 100.
    float percent = static_cast<float>(processPoints) * 100.f / static_cast<float>(std::max(1, totalPoints));
    percent = std::clamp(percent, 0.f, 100.f);
    baseData.PercentCompleted = percent;
    // Reporting 100 % completes it on the platform; later points are not sent again.
    baseData.Completed = percent >= 100.f;
    engine::Log::Info("Report achievement: " + baseData.Id + " -> points: " + std::to_string(points) +
                      ", processPoints: " + std::to_string(processPoints) + ", totalPoints: " +
                      std::to_string(totalPoints) + ", percentCompleted: " + std::to_string(percent));
    // An incremental achievement is sent only the points just added, a single-step one its
    // percentage. No result callback is passed, so the local totals stand whatever the platform
    // answers.
    if (incremental) Platform().IncrementAchievement(baseData.Id, points, nullptr);
    else Platform().ReportProgress(baseData.Id, percent, nullptr);
}

void SocialManager::Awake() {
    Corvend::Singleton<SocialManager>::Awake();
    auto settings = sdk::SdkSettings::Load("games");
    // An id already set on the component wins over the settings, and so does an achievement list
    // that is not empty.
    if (LeaderboardId.empty()) LeaderboardId = sdk::SdkSettings::Text(settings, "LeaderboardId");
    if (!achievementConfigs.empty()) return;
    if (auto list = settings.find("Achievements"); list != settings.end() && list->is_array())
        for (const auto& entry : *list)
            if (entry.is_object())
                achievementConfigs.push_back({sdk::SdkSettings::Text(entry, "id"), sdk::SdkSettings::Text(entry, "iOSId"),
                                              sdk::SdkSettings::Text(entry, "androidId"),
                                              static_cast<int>(sdk::SdkSettings::Number(entry, "totalPoints", 1))});
}

void SocialManager::Start() {
    // Only a player with an earlier successful sign-in is signed in automatically, since Login
    // sets this key on success.
    if (!engine::Preferences::Instance().HasKey(AutoLoginKey)) return;
    Login([](bool success, const std::string&) {
        if (success) return;
        // Forgetting the key after a failure stops later starts from trying again until a sign-in
        // succeeds.
        engine::Preferences::Instance().DeleteKey(AutoLoginKey);
        engine::Preferences::Instance().Save();
    });
}

void SocialManager::OnApplicationPause(bool paused) {
    if (paused) DispatchAchievementQueue();
}

bool SocialManager::IsSignedIn() const { return Platform().IsAuthenticated(); }

void SocialManager::AddAchievementProcess(const std::string& id, int points) {
    if (points <= 0) return;
    // Both conditions matter: signed in but not yet loaded, RunCommand would find no data and the
    // points would be lost.
    if (IsSignedIn() && AchievementLoaded()) RunCommand(id, points);
    else achievementCommandQueue.emplace_back(id, points);
}

// Waits even when the player is signed in; the entry goes out with the next dispatch, such as on
// pause or after the achievements load.
void SocialManager::AddAchievementProcessToQueue(const std::string& id, int points) {
    achievementCommandQueue.emplace_back(id, points);
}

void SocialManager::RunCommand(const std::string& id, int points) {
    if (!achievementData) return;
    auto it = achievementData->find(id);
    // The map is keyed by the ids in achievementConfigs, so points for an id that is not
    // configured are ignored.
    if (it != achievementData->end()) it->second.AddProcessPoints(points);
}

void SocialManager::DispatchAchievementQueue() {
    if (!IsSignedIn() || !AchievementLoaded()) return;
    // The queue is taken out before the loop, so an entry added while commands run lands in the
    // emptied member and cannot disturb the iteration.
    auto queue = std::move(achievementCommandQueue);
    achievementCommandQueue.clear();
    for (const auto& [id, points] : queue) RunCommand(id, points);
}

void SocialManager::RecordScore(int score) {
    if (!IsSignedIn()) {
        engine::Log::Info("Social not authenticated");
        return;
    }
    Platform().ReportScore(score, LeaderboardId, [](bool success) {
        engine::Log::Info(success ? "Reported score successfully" : "Failed to report score");
    });
}

void SocialManager::Login(std::function<void(bool, const std::string&)> onComplete) {
    engine::Weak<SocialManager> self = this;
    Platform().Authenticate([self, onComplete](bool success, const std::string& error) {
        engine::Log::Info(std::string("Social authenticate: ") + (success ? "True" : "False") + " - Message: " + error);
        if (SocialManager* manager = self.Get()) {
            if (success) {
                engine::Preferences::Instance().SetInt(AutoLoginKey, 1);
                engine::Preferences::Instance().Save();
                // Makes up for scores that RecordScore dropped while the player was signed out.
                manager->RecordScore(BestClassicScore());
                manager->LoadAchievement([self] {
                    if (SocialManager* loaded = self.Get()) loaded->DispatchAchievementQueue();
                });
            } else {
                manager->achievementData.reset();
            }
        }
        // Called even if the manager is gone, and without waiting for the achievements to load.
        if (onComplete) onComplete(success, error);
    });
}

void SocialManager::LoadAchievement(std::function<void()> onComplete) {
    engine::Weak<SocialManager> self = this;
    Platform().LoadAchievements([self, onComplete](const std::vector<sdk::GamesServicesSdk::Achievement>& list) {
        SocialManager* manager = self.Get();
        if (manager == nullptr) return;
        std::map<std::string, AchievementData> data;
        engine::Log::Info("Got " + std::to_string(list.size()) + " achievement instances");
        if (list.empty()) {
            engine::Log::Info("No achievements returned");
        } else {
            std::string listing = "My achievements:\n";
            for (const auto& a : list)
                listing += "\t" + a.Id + " " + std::to_string(a.PercentCompleted) + " " + (a.Completed ? "True" : "False") +
                           " " + DateText(a.LastReportedDate) + "\n";
            engine::Log::Info(listing);
        }
        // Matching uses androidId alone. Platform entries without a config are left out, and if an
        // id comes twice the later entry wins.
        for (const auto& platform : list)
            for (const auto& config : manager->achievementConfigs)
                if (platform.Id == config.androidId) data.insert_or_assign(config.id, AchievementData(platform, config.totalPoints));
        // A configured achievement the platform did not return gets a local entry, so RunCommand
        // has something to add points to.
        for (const auto& config : manager->achievementConfigs)
            if (data.find(config.id) == data.end()) {
                sdk::GamesServicesSdk::Achievement local;
                local.Id = config.androidId;
                data.emplace(config.id, AchievementData(local, config.totalPoints));
            }
        manager->achievementData = std::move(data);
        if (onComplete) onComplete();
    });
}

void SocialManager::ShowLeaderboard() {
    if (IsSignedIn()) {
        Platform().ShowLeaderboardUI(LeaderboardId);
        return;
    }
    // Copied so that the callback needs no access to the manager.
    std::string leaderboard = LeaderboardId;
    Login([leaderboard](bool success, const std::string&) {
        if (success) Platform().ShowLeaderboardUI(leaderboard);
    });
}

void SocialManager::ShowAchievements() {
    if (IsSignedIn()) {
        Platform().ShowAchievementsUI();
        return;
    }
    Login([](bool success, const std::string&) {
        if (success) Platform().ShowAchievementsUI();
    });
}
