/*
 * Declares the abstract interface the game uses for sign-in, reports and the two built-in screens.
 * Requests return nothing; their results come through the callbacks.
 */
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace sdk {

// The games services (sign-in, one leaderboard, achievements) as the game
// calls them. Answers arrive on the main thread.
class GamesServicesSdk {
public:
    struct Achievement {
        std::string Id;
        // From 0 to 100; LocalGamesServices clamps what it stores to that range.
        double PercentCompleted = 0;
        bool Completed = false;
        // Stays at the clock's epoch unless set; LocalGamesServices leaves it so.
        std::chrono::system_clock::time_point LastReportedDate{};
    };

    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~GamesServicesSdk() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success, const std::string& error)> onDone) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) = 0;
    virtual void LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> onDone) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void ShowAchievementsUI() = 0;
};

} // namespace sdk
