#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"
#include "sdk/social/GamesServicesSdk.h"

namespace sdk {

// Records "Authenticate", "ReportScore" {score, leaderboard},
// "LoadAchievements", "ReportProgress" {id, percent}, "IncrementAchievement"
// {id, steps}, "ShowLeaderboardUI" and "ShowAchievementsUI". Authenticate
// answers by its script (success signs in); LoadAchievements with
// Achievements; reports succeed at once.
class FakeGamesServices final : public GamesServicesSdk {
public:
    bool IsAuthenticated() const override { return Authenticated; }
    void Authenticate(std::function<void(bool, const std::string&)> onDone) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override;
    void LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) override;
    void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> onDone) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override { Calls.Record("ShowAchievementsUI"); }

    bool Authenticated = false;
    std::vector<Achievement> Achievements;
    CallRecorder Calls;
    FakeScript Script;
};

} // namespace sdk
