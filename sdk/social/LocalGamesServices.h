#pragma once

#include "engine/core/HookSlot.h"
#include "sdk/social/GamesServicesBoard.h"
#include "sdk/social/GamesServicesSdk.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// Games services for one player on one machine: the sign-in succeeds when
// settings/games.json has "LocalSignIn" true, else it fails cleanly. The
// player's best scores and achievement progress are kept in
// "games_record.json" of the data folder (and each report appended to
// games.jsonl); the leaderboard and achievements screens draw that record.
class LocalGamesServices final : public GamesServicesSdk, public std::enable_shared_from_this<LocalGamesServices> {
public:
    static constexpr const char* RecordFile = "games_record.json";
    static constexpr size_t BestScoresKept = 10;

    // Draws a board over the game; the game's services install it.
    engine::HookSlot<void(const GamesServicesBoard& board)> PresentBoard{"LocalGamesServices::PresentBoard",
                                                                         "services"};

    LocalGamesServices();

    bool SignInAllowed = false;

    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(bool, const std::string&)> onDone) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) override;
    void LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) override;
    void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> onDone) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override;

    // The record as a file holds it; outside input once written: only whole
    // scores and finite percentages are taken, the best BestScoresKept of them.
    struct Record {
        std::vector<int64_t> Scores;
        std::map<std::string, double> Percent;
    };
    static Record ReadRecord(const nlohmann::json& value);

    GamesServicesBoard LeaderboardBoard() const;
    GamesServicesBoard AchievementsBoard() const;

private:
    struct Listed {
        std::string GameId;
        std::string PlatformId;
        int TotalPoints = 1;
    };
    void Store() const;
    void Present(const GamesServicesBoard& board);

    bool authenticated = false;
    bool recordRead = false;
    std::vector<Listed> listed;
    std::map<std::string, Achievement> achievements;
    std::vector<int64_t> bestScores;
};

} // namespace sdk
