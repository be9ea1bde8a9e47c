#pragma once

#include "foundation/core/Corvend/Singleton.h"
#include "sdk/social/GamesServicesSdk.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The games services: sign-in, the leaderboard and the achievements with a
// queue of progress that waits until the player is signed in and the
// achievements are loaded. The leaderboard id and the achievements' platform
// ids and point targets are build settings (settings/games.json).
class SocialManager : public Corvend::Singleton<SocialManager> {
public:
    static constexpr const char* AutoLoginKey = "ENABLE_AUTO_LOGIN_SOCIAL";

    struct AchievementConfig {
        std::string id;
        std::string iOSId;
        std::string androidId;
        int totalPoints = 1;
        bool Incremental() const { return totalPoints > 1; }
        const std::string& socialId() const { return androidId; }
    };

    class AchievementData {
    public:
        AchievementData(sdk::GamesServicesSdk::Achievement platform, int totalPoints);
        void AddProcessPoints(int points);

        sdk::GamesServicesSdk::Achievement baseData;
        int processPoints = 0;
        int totalPoints = 1;
        bool incremental = false;
    };

    std::string LeaderboardId;
    std::vector<AchievementConfig> achievementConfigs;
    // Absent until the achievements are loaded; cleared by a failed sign-in.
    std::optional<std::map<std::string, AchievementData>> achievementData;
    std::vector<std::pair<std::string, int>> achievementCommandQueue;

    bool AchievementLoaded() const { return achievementData.has_value(); }
    bool IsSignedIn() const;

    void AddAchievementProcess(const std::string& id, int points);
    void AddAchievementProcessToQueue(const std::string& id, int points);
    void DispatchAchievementQueue();
    void RecordScore(int score);
    void Login(std::function<void(bool success, const std::string& error)> onComplete);
    void LoadAchievement(std::function<void()> onComplete);
    void ShowLeaderboard();
    void ShowAchievements();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void RunCommand(const std::string& id, int points);
};
