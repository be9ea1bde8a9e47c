/*
 * Runs sign-in, scores and achievements for one local player out of memory, with a JSON file
 * behind it. The constructor reads the settings; the first allowed Authenticate loads the saved
 * record on a worker and merges it on the main thread. Reports change the record only once that
 * sign-in has set authenticated, so they cannot overwrite the file before it has been read. They
 * update bestScores or achievements, and Store then queues the whole record. The two screens are
 * built from the same members and handed to PresentBoard.
 */
#include "sdk/social/LocalGamesServices.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonDataFile.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/WorkerPool.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sdk {
namespace {
void Write(nlohmann::json line) { JournalWriter::Append("games.jsonl", std::move(line)); }
void Answer(std::function<void(bool)> onDone, bool ok) {
    if (onDone) SdkScheduler::Soon([onDone, ok] { onDone(ok); });
}
engine::JsonDataFile RecordOnDisk() { return engine::JsonDataFile(LocalGamesServices::RecordFile, "[LocalGamesServices]"); }

} // namespace

// Filters first, then sorts, drops repeats and cuts. BestScores of [50, 80, 0, 50, "x"] gives 80,
// 50: zero and text are left out, and the second 50 goes as a duplicate. A missing or wrongly
// typed list leaves that part empty.
LocalGamesServices::Record LocalGamesServices::ReadRecord(const nlohmann::json& value) {
    Record record;
    if (auto scores = value.find("BestScores"); scores != value.end() && scores->is_array())
        for (const auto& score : *scores)
            if (score.is_number_integer() && score.get<int64_t>() > 0) record.Scores.push_back(score.get<int64_t>());
    if (auto list = value.find("Achievements"); list != value.end() && list->is_object())
        for (const auto& [id, percent] : list->items())
            if (percent.is_number() && std::isfinite(percent.get<double>()))
                record.Percent[id] = std::clamp(percent.get<double>(), 0.0, 100.0);
    std::sort(record.Scores.begin(), record.Scores.end(), std::greater<>());
    // std::unique drops only neighbouring repeats, so it needs the sort above; cutting last means
    // repeats take up no places.
    record.Scores.erase(std::unique(record.Scores.begin(), record.Scores.end()), record.Scores.end());
    if (record.Scores.size() > BestScoresKept) record.Scores.resize(BestScoresKept);
    return record;
}

LocalGamesServices::LocalGamesServices() {
    const nlohmann::json settings = SdkSettings::Load("games");
    SignInAllowed = SdkSettings::Flag(settings, "LocalSignIn", false);
    if (auto list = settings.find("Achievements"); list != settings.end() && list->is_array())
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            Listed item;
            item.GameId = entry.value("id", "");
            item.PlatformId = entry.value("androidId", "");
            const auto total = entry.find("totalPoints");
            // At least 1, because IncrementAchievement divides by it; a missing or non-integer
            // total counts as 1.
            item.TotalPoints = total != entry.end() && total->is_number_integer() ? std::max(1, total->get<int>()) : 1;
            if (!item.PlatformId.empty()) listed.push_back(std::move(item));
        }
}

void LocalGamesServices::Authenticate(std::function<void(bool, const std::string&)> onDone) {
    const bool allowed = SignInAllowed;
    std::weak_ptr<LocalGamesServices> self = weak_from_this();
    // Shared by both paths below. The sign-in flag and the record are set before onDone, so a
    // callback can report at once.
    auto answer = [self, onDone, allowed](std::optional<Record> record) {
        auto sdk = self.lock();
        if (sdk) {
            sdk->authenticated = allowed;
            // Two quick sign-ins can both start a read; only the first result is taken, since the
            // later one would undo reports made in between.
            if (record && !sdk->recordRead) {
                sdk->recordRead = true;
                sdk->bestScores = record->Scores;
                for (const auto& [id, percent] : record->Percent) {
                    Achievement& a = sdk->achievements[id];
                    a.Id = id;
                    a.PercentCompleted = percent;
                    a.Completed = percent >= 100.0;
                }
            }
        }
        if (onDone) onDone(allowed, allowed ? "" : "Games services are not available on this device");
    };
    if (!allowed || recordRead) {
        SdkScheduler::Soon([answer] { answer(std::nullopt); });
        return;
    }
    // The record is read off the frame, once, at the first sign-in.
    engine::WorkerPool::Shared().Enqueue([answer] {
        engine::JsonDataFile file = RecordOnDisk();
        Record record = ReadRecord(file.Load().Value);
        engine::MainThread::Post([answer, record = std::move(record)] { answer(record); });
    });
}

void LocalGamesServices::Store() const {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [id, a] : achievements) list[id] = a.PercentCompleted;
    RecordOnDisk().StoreLater({{"BestScores", bestScores}, {"Achievements", std::move(list)}});
}

// Logs a score of 0 or more, but keeps only new positive ones. With ten kept and 200 the lowest, a
// report of 150 is added, sorted to eleventh place and cut again.
void LocalGamesServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) {
    if (authenticated && score >= 0) Write({{"kind", "score"}, {"score", score}});
    // One player's board: each score once, and none for a game that scored nothing.
    if (authenticated && score > 0 && std::find(bestScores.begin(), bestScores.end(), score) == bestScores.end()) {
        bestScores.push_back(score);
        std::sort(bestScores.begin(), bestScores.end(), std::greater<>());
        if (bestScores.size() > BestScoresKept) bestScores.resize(BestScoresKept);
        Store();
    }
    Answer(std::move(onDone), authenticated);
}

// The list is copied now, in id order, so later reports do not alter it. It is empty until a first
// sign-in has succeeded.
void LocalGamesServices::LoadAchievements(std::function<void(const std::vector<Achievement>&)> onDone) {
    std::vector<Achievement> list;
    for (const auto& [id, achievement] : achievements) list.push_back(achievement);
    if (onDone) SdkScheduler::Soon([onDone, list] { onDone(list); });
}

// Sets the percentage outright, where IncrementAchievement adds to it. NaN and infinities become
// 0, as clamp cannot order NaN and JSON has no number for either.
void LocalGamesServices::ReportProgress(const std::string& achievementId, double percent,
                                        std::function<void(bool)> onDone) {
    if (authenticated) {
        Achievement& a = achievements[achievementId];
        a.Id = achievementId;
        a.PercentCompleted = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
        a.Completed = a.PercentCompleted >= 100.0;
        Write({{"kind", "progress"}, {"id", achievementId}, {"percent", a.PercentCompleted}});
        Store();
    }
    Answer(std::move(onDone), authenticated);
}

void LocalGamesServices::IncrementAchievement(const std::string& achievementId, int steps,
                                              std::function<void(bool)> onDone) {
    if (authenticated && steps > 0) {
        Write({{"kind", "increment"}, {"id", achievementId}, {"steps", steps}});
        auto it = std::find_if(listed.begin(), listed.end(), [&](const Listed& l) { return l.PlatformId == achievementId; });
        // An achievement missing from the settings has a total of 1, so a single step completes
        // it.
        const int total = it != listed.end() ? it->TotalPoints : 1;
        Achievement& a = achievements[achievementId];
        a.Id = achievementId;
        // Steps become a share of the total: 2 steps of 5 add 40, so 70 becomes 100 and not 110.
        a.PercentCompleted = std::min(100.0, a.PercentCompleted + 100.0 * steps / total);
        a.Completed = a.PercentCompleted >= 100.0;
        Store();
    }
    Answer(std::move(onDone), authenticated);
}

GamesServicesBoard LocalGamesServices::LeaderboardBoard() const {
    GamesServicesBoard board;
    board.Type = GamesServicesBoard::Kind::Leaderboard;
    // bestScores is kept highest first, so position plus one is the rank.
    for (size_t i = 0; i < bestScores.size(); ++i)
        board.Rows.push_back({std::to_string(i + 1), "", std::to_string(bestScores[i]), false});
    return board;
}

// Walks the settings list, so an unreported achievement shows as 0 and a reported one absent from
// the settings is not shown.
GamesServicesBoard LocalGamesServices::AchievementsBoard() const {
    GamesServicesBoard board;
    board.Type = GamesServicesBoard::Kind::Achievements;
    for (const Listed& item : listed) {
        auto it = achievements.find(item.PlatformId);
        const double percent = it != achievements.end() ? it->second.PercentCompleted : 0.0;
        // Turns the stored percentage back into points: 40 percent of 5 gives 2. Rounding matters
        // for shares such as one third, which may come back slightly under a whole number.
        const int points = static_cast<int>(std::lround(percent * item.TotalPoints / 100.0));
        GamesServicesBoard::Row row;
        row.Key = item.GameId;
        row.Label = item.GameId;
        row.Done = percent >= 100.0;
        row.Value = item.TotalPoints > 1 ? std::to_string(points) + "/" + std::to_string(item.TotalPoints)
                                         : std::string(row.Done ? "1/1" : "0/1");
        board.Rows.push_back(std::move(row));
    }
    return board;
}

void LocalGamesServices::Present(const GamesServicesBoard& board) {
    if (PresentBoard) PresentBoard(board);
    else engine::Log::Info("[LocalGamesServices] nothing draws the board");
}

void LocalGamesServices::ShowLeaderboardUI(const std::string&) { Present(LeaderboardBoard()); }

void LocalGamesServices::ShowAchievementsUI() { Present(AchievementsBoard()); }

} // namespace sdk
