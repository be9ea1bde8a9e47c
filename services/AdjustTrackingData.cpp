/*
 * Turns a score or a won journey level into at most one attribution event per call and remembers
 * in Preferences which milestones were sent. Awake fills an empty milestone list from the
 * "attribution" settings. The two log methods then look for the last entry at or below the given
 * value, check its stored flag, set it and hand the token to AdjustManager. Only that entry is
 * considered, so milestones jumped over by one call are not sent by it.
 */
#include "services/AdjustTrackingData.h"

#include "engine/platform/Preferences.h"
#include "sdk/core/SdkSettings.h"
#include "services/AdjustManager.h"

namespace {
nlohmann::json List(const char* name) {
    auto settings = sdk::SdkSettings::Load("attribution");
    auto it = settings.find(name);
    // A missing or non-array setting becomes an empty array, so the loops over it simply run zero
    // times.
    return it != settings.end() && it->is_array() ? *it : nlohmann::json::array();
}
} // namespace

void AdjustTrackingData::Awake() {
    if (ScoreTrackingData.empty()) ScoreTrackingData = DefaultScoreMilestones();
    if (JourneyLevelWinTrackingData.empty()) JourneyLevelWinTrackingData = DefaultJourneyMilestones();
}

std::vector<AdjustTrackingData::AdjustScoreTrackingData> AdjustTrackingData::DefaultScoreMilestones() {
    std::vector<AdjustScoreTrackingData> out;
    for (const auto& entry : List("ScoreMilestones")) {
        if (!entry.is_object()) continue;
        out.push_back({sdk::SdkSettings::Text(entry, "EventName"), sdk::SdkSettings::Text(entry, "EventTokenAndroid"),
                       sdk::SdkSettings::Text(entry, "EventTokenIOS"),
                       static_cast<int>(sdk::SdkSettings::Number(entry, "Score", 0))});
    }
    return out;
}

std::vector<AdjustTrackingData::AdjustJourneyLevelWinTrackingData> AdjustTrackingData::DefaultJourneyMilestones() {
    std::vector<AdjustJourneyLevelWinTrackingData> out;
    for (const auto& entry : List("JourneyLevelWinMilestones")) {
        if (!entry.is_object()) continue;
        out.push_back({sdk::SdkSettings::Text(entry, "EventName"), sdk::SdkSettings::Text(entry, "EventTokenAndroid"),
                       sdk::SdkSettings::Text(entry, "EventTokenIOS"),
                       static_cast<int>(sdk::SdkSettings::Number(entry, "LevelId", 0))});
    }
    return out;
}

void AdjustTrackingData::LogScoreEvent(int score) {
    const AdjustScoreTrackingData* candidate = nullptr;
    for (const auto& milestone : ScoreTrackingData) {
        // With thresholds 100, 500 and 1000, a score of 700 moves the candidate to 100, then 500,
        // and stops at 1000. A high threshold placed too early would hide the lower ones behind
        // it.
        if (milestone.Score > score) break;
        candidate = &milestone;
    }
    if (candidate == nullptr) return;
    auto& prefs = engine::Preferences::Instance();
    // The flag belongs to the event name, so entries that share a name also share one send.
    const std::string key = ScoreKeyPrefix + candidate->EventName;
    if (prefs.GetInt(key) > 0) return;
    prefs.SetInt(key, 1);
    prefs.Save();
    AdjustManager::LogEvent(candidate->GetEventToken());
}

void AdjustTrackingData::LogJourneyLevelWinEvent(int levelId) {
    const AdjustJourneyLevelWinTrackingData* candidate = nullptr;
    for (const auto& milestone : JourneyLevelWinTrackingData) {
        if (milestone.LevelId > levelId) break;
        candidate = &milestone;
    }
    // Leaving before the flag is touched keeps a milestone without a token unmarked.
    if (candidate == nullptr || candidate->GetEventToken().empty()) return;
    auto& prefs = engine::Preferences::Instance();
    const std::string key = JourneyKeyPrefix + candidate->EventName;
    if (prefs.GetInt(key) > 0) return;
    prefs.SetInt(key, 1);
    prefs.Save();
    AdjustManager::LogEvent(candidate->GetEventToken());
}
