/*
 * Stands in for the games services with answers a test controls. Requests are recorded in Calls;
 * sign-in and achievement loading then answer through Script, while score and progress reports
 * call back with true before returning, signed in or not. Reports leave Achievements as the test
 * set it.
 */
#include "sdk/social/FakeGamesServices.h"

namespace sdk {

void FakeGamesServices::Authenticate(std::function<void(bool, const std::string&)> onDone) {
    Calls.Record("Authenticate");
    Script.Respond(
        "Authenticate",
        [this, onDone] {
            // Set before the callback, so a caller that asks IsAuthenticated from inside it sees
            // the new state.
            Authenticated = true;
            if (onDone) onDone(true, "");
        },
        [this, onDone](const std::string& reason) {
            Authenticated = false;
            if (onDone) onDone(false, reason);
        });
}

void FakeGamesServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) {
    Calls.Record("ReportScore", {{"score", score}, {"leaderboard", leaderboardId}});
    if (onDone) onDone(true);
}

void FakeGamesServices::LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) {
    Calls.Record("LoadAchievements");
    // The success branch reads Achievements when it runs, not when the load is requested. A
    // failure gives an empty list, the same as having no achievements.
    Script.Respond(
        "LoadAchievements", [this, onDone] { if (onDone) onDone(Achievements); },
        [onDone](const std::string&) { if (onDone) onDone({}); });
}

void FakeGamesServices::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> onDone) {
    Calls.Record("ReportProgress", {{"id", achievementId}, {"percent", percent}});
    if (onDone) onDone(true);
}

void FakeGamesServices::IncrementAchievement(const std::string& achievementId, int steps,
                                             std::function<void(bool)> onDone) {
    Calls.Record("IncrementAchievement", {{"id", achievementId}, {"steps", steps}});
    if (onDone) onDone(true);
}

void FakeGamesServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    Calls.Record("ShowLeaderboardUI", {{"leaderboard", leaderboardId}});
}

} // namespace sdk
