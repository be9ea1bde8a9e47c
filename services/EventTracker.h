#pragma once

#include "foundation/core/Corvend/Singleton.h"

#include <string>
#include <vector>

// Turns play happenings into achievement progress of the games services.
class EventTracker : public Corvend::Singleton<EventTracker> {
public:
    enum class Event { GameOver = 0, ReachNewLevel = 1, CollectingGems = 2, GotCombo = 3, GameOpen = 4, GotMultilines = 5, GameResume = 6 };

    static constexpr const char* LastOpenDateKey = "LAST_OPEN_DATE";

    void TrackEvent(Event id, const std::vector<int>& extends = {});
    static std::string NameOf(Event id);

protected:
    void Start() override { TrackEvent(Event::GameOpen); }
    void OnApplicationPause(bool paused) override {
        if (!paused) TrackEvent(Event::GameResume);
    }

private:
    // True on the first open or resume of a local calendar day (device clock).
    bool IsNewDay();
};
