#include "sdk/social/LocalGamesServices.h"

#include "engine/core/Log.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

#include <algorithm>

namespace sdk {
namespace {
void Write(nlohmann::json line) { JournalWriter::Append("games.jsonl", std::move(line)); }
void Answer(std::function<void(bool)> onDone, bool ok) {
    if (onDone) SdkScheduler::Soon([onDone, ok] { onDone(ok); });
}
} // namespace

void LocalGamesServices::Authenticate(std::function<void(bool, const std::string&)> onDone) {
    const bool allowed = SdkSettings::Flag(SdkSettings::Load("games"), "LocalSignIn", false);
    std::weak_ptr<LocalGamesServices> self = weak_from_this();
    SdkScheduler::Soon([self, onDone, allowed] {
        auto sdk = self.lock();
        if (sdk) sdk->authenticated = allowed;
        if (onDone) onDone(allowed, allowed ? "" : "Games services are not available on this device");
    });
}

void LocalGamesServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) {
    if (authenticated) Write({{"kind", "score"}, {"score", score}});
    Answer(std::move(onDone), authenticated);
}

void LocalGamesServices::LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) {
    std::vector<Achievement> list;
    for (const auto& [id, achievement] : achievements) list.push_back(achievement);
    if (onDone) SdkScheduler::Soon([onDone, list] { onDone(list); });
}

void LocalGamesServices::ReportProgress(const std::string& achievementId, double percent,
                                        std::function<void(bool)> onDone) {
    if (authenticated) {
        Achievement& a = achievements[achievementId];
        a.Id = achievementId;
        a.PercentCompleted = std::clamp(percent, 0.0, 100.0);
        a.Completed = a.PercentCompleted >= 100.0;
        Write({{"kind", "progress"}, {"id", achievementId}, {"percent", a.PercentCompleted}});
    }
    Answer(std::move(onDone), authenticated);
}

void LocalGamesServices::IncrementAchievement(const std::string& achievementId, int steps,
                                              std::function<void(bool)> onDone) {
    if (authenticated) Write({{"kind", "increment"}, {"id", achievementId}, {"steps", steps}});
    Answer(std::move(onDone), authenticated);
}

void LocalGamesServices::ShowLeaderboardUI(const std::string&) { engine::Log::Info("[LocalGamesServices] ShowLeaderboardUI"); }

void LocalGamesServices::ShowAchievementsUI() { engine::Log::Info("[LocalGamesServices] ShowAchievementsUI"); }

} // namespace sdk
