#pragma once

#include "sdk/social/GamesServicesSdk.h"

#include <map>
#include <memory>

namespace sdk {

// Games services for one player on one machine: the sign-in succeeds when
// settings/games.json has "LocalSignIn" true, else it fails cleanly. Scores and
// achievement progress are appended to games.jsonl and kept for the run.
class LocalGamesServices final : public GamesServicesSdk, public std::enable_shared_from_this<LocalGamesServices> {
public:
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(bool, const std::string&)> onDone) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override;
    void LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) override;
    void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> onDone) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override;

private:
    bool authenticated = false;
    std::map<std::string, Achievement> achievements;
};

} // namespace sdk
