#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

// One-time attribution milestones of the play scene: the highest score and
// journey-level thresholds a call reaches are sent once per installation.
// The lists are scene data; a scene that sets none gets the build's own
// ("ScoreMilestones" and "JourneyLevelWinMilestones" of settings/attribution.json).
class AdjustTrackingData : public engine::Component {
public:
    struct AdjustScoreTrackingData {
        std::string EventName;
        std::string EventTokenAndroid;
        std::string EventTokenIOS;
        int Score = 0;
        const std::string& GetEventToken() const { return EventTokenAndroid; }
    };
    struct AdjustJourneyLevelWinTrackingData {
        std::string EventName;
        std::string EventTokenAndroid;
        std::string EventTokenIOS;
        int LevelId = 0;
        const std::string& GetEventToken() const { return EventTokenAndroid; }
    };

    static constexpr const char* ScoreKeyPrefix = "AdjustScoreTracking_";
    static constexpr const char* JourneyKeyPrefix = "AdjustJourneyLevelWinTracking_";

    // In ascending order of their thresholds; the walks rely on it.
    std::vector<AdjustScoreTrackingData> ScoreTrackingData;
    std::vector<AdjustJourneyLevelWinTrackingData> JourneyLevelWinTrackingData;

    void LogScoreEvent(int score);
    void LogJourneyLevelWinEvent(int levelId);

    // The build's milestone lists.
    static std::vector<AdjustScoreTrackingData> DefaultScoreMilestones();
    static std::vector<AdjustJourneyLevelWinTrackingData> DefaultJourneyMilestones();

protected:
    void Awake() override;
};
