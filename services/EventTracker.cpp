/*
 * Each play event is turned into progress on a fixed set of achievements, sent through the social
 * manager. TrackEvent first checks that a manager exists and that the event has the number it
 * needs, then picks the achievements. Opening and resuming share one path, which counts a date
 * once through a day stored in the preferences.
 */
#include "services/EventTracker.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Runtime.h"
#include "services/SocialManager.h"

#include <cstdio>
#include <ctime>

std::string EventTracker::NameOf(Event id) {
    switch (id) {
    case Event::GameOver: return "GameOver";
    case Event::ReachNewLevel: return "ReachNewLevel";
    case Event::CollectingGems: return "CollectingGems";
    case Event::GotCombo: return "GotCombo";
    case Event::GameOpen: return "GameOpen";
    case Event::GotMultilines: return "GotMultilines";
    case Event::GameResume: break;
    }
    // GameResume breaks out to here, so a value outside the enum gets the same name.
    return "GameResume";
}

// Answering true also stores today's date, so a second call on that day gives false. Dates are
// compared as text, such as "03/05/2024" for 5 March, so a clock set back counts as a new day too.
bool EventTracker::IsNewDay() {
    const auto local = GetRuntime().Clock().LocalNow();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(local);
    std::tm parts{};
    // LocalNow is already local time, so it is split without a further zone shift.
    gmtime_r(&seconds, &parts);
    char today[48];
    std::snprintf(today, sizeof today, "%02d/%02d/%04d", parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900);
    auto& prefs = engine::Preferences::Instance();
    if (prefs.GetString(LastOpenDateKey) == today) return false;
    prefs.SetString(LastOpenDateKey, today);
    prefs.Save();
    return true;
}

void EventTracker::TrackEvent(Event id, const std::vector<int>& extends) {
    SocialManager* social = SocialManager::Instance();
    // Leaving before IsNewDay runs keeps the day uncounted until a manager can receive it.
    if (social == nullptr) return;
    const bool needsExtend = id == Event::ReachNewLevel || id == Event::CollectingGems || id == Event::GotMultilines;
    // The cases below read extends[0], which an empty list does not have.
    if (needsExtend && extends.empty()) {
        const char* why = id == Event::ReachNewLevel    ? " need a level as extend value"
                          : id == Event::CollectingGems ? "need a number of gems as extend value"
                                                        : "need a line number as extend value";
        engine::Log::Error("Event id: " + NameOf(id) + why);
        return;
    }
    switch (id) {
    case Event::GameOver:
        for (const char* a : {"TILVARO_FIRST_GAME", "TILVARO_HOBBY_PLAYER", "TILVARO_TRUE_FAN"})
            social->AddAchievementProcessToQueue(a, 1);
        break;
    case Event::ReachNewLevel:
        // The thresholds add up: level 5 advances the first two achievements, level 7 all three.
        if (extends[0] > 2) social->AddAchievementProcess("TILVARO_WARM_UP", 1);
        if (extends[0] > 4) social->AddAchievementProcess("TILVARO_UNSTOPPABLE", 1);
        if (extends[0] >= 7) social->AddAchievementProcess("TILVARO_TRUE_GENIUS", 1);
        break;
    case Event::CollectingGems:
        for (const char* a : {"TILVARO_GEM_COLLECTOR", "TILVARO_GEM_CURATOR", "TILVARO_GEM_GOD"})
            social->AddAchievementProcess(a, extends[0]);
        break;
    case Event::GotMultilines:
        if (extends[0] > 2)
            for (const char* a : {"TILVARO_TRIPLE_LINE", "TILVARO_TRIPLE_MASTER"}) social->AddAchievementProcess(a, 1);
        break;
    case Event::GotCombo: break;
    case Event::GameOpen:
    case Event::GameResume:
        if (IsNewDay())
            for (const char* a : {"TILVARO_WELCOME_BACK", "TILVARO_SEVEN_DAY_ANNIVERSARY", "TILVARO_THIRTY_DAY_ANNIVERSARY",
                                  "TILVARO_ONE_YEAR_ANNIVERSARY"})
                social->AddAchievementProcess(a, 1);
        break;
    }
}
