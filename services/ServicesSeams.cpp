/*
 * Fills the callback slots of the lower folders with lambdas that forward to analytics,
 * attribution, the event tracker, the social manager, Firebase and the ad controller. Install
 * assigns the slots and Uninstall clears them again. The lambdas capture nothing: those that need
 * a service instance or scene object look it up on each call and do nothing, or give an empty
 * answer, when it is absent, so the slots can be filled before those objects exist. Parameters
 * arrive in each folder's own variant type and pass through ToAnalytics on their way to
 * AnalyticsManager.
 */
#include "services/ServicesSeams.h"

#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/profile/ProfileHooks.h"
#include "play/board/BoardHooks.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/run/RunServices.h"
#include "play/boosters/BoosterHooks.h"
#include "play/boosterui/BoosterUIHooks.h"
#include "services/AnalyticController.h"
#include "services/AdjustManager.h"
#include "services/AdjustTokens.h"
#include "services/AdjustTrackingData.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "services/EventTracker.h"
#include "services/FirebaseManager.h"
#include "services/IRvController.h"
#include "services/SocialManager.h"
#include "services/UserProperty.h"
#include "services/games/GamesServicesOverlay.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/social/LocalGamesServices.h"
#include "shell/localization/LanguageChangeAnalytics.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {
// Ordered parameter lists of the lower folders' hooks, in their order.
template <class Value>
AnalyticsParameters ToAnalytics(const std::vector<std::pair<std::string, Value>>& parameters) {
    AnalyticsParameters out;
    // Pairs, not structured bindings: clang 14 (the fuzz build) cannot capture those.
    for (const auto& entry : parameters) {
        const std::string& key = entry.first;
        // The visit unpacks whichever alternative the hook's variant holds and wraps it in the
        // analytics layer's own Value. An alternative that Value cannot be built from stops the
        // compile, so a type added to a hook's variant must be supported there too.
        std::visit([&out, &key](const auto& v) { out.Set(key, AnalyticsParameters::Value(v)); }, entry.second);
    }
    return out;
}

// A map hands over its entries sorted by key, whatever order the caller added them in; the vector
// overload above keeps the caller's order.
template <class Value>
AnalyticsParameters ToAnalytics(const std::map<std::string, Value>& params) {
    AnalyticsParameters parameters;
    for (const auto& entry : params) {
        const std::string& key = entry.first;
        std::visit([&parameters, &key](const auto& v) { parameters.Set(key, AnalyticsParameters::Value(v)); }, entry.second);
    }
    return parameters;
}

// Callers treat null as "no controller" and drop the report.
AnalyticController* Analytics() { return AnalyticController::Instance(); }

// The scene's attribution milestones, when the scene has them.
AdjustTrackingData* Milestones() {
    // Searched for on each call and not cached, so no pointer outlives the scene it came from.
    // Null means either no runtime or no such object in it, and callers treat both alike.
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectOfType<AdjustTrackingData>() : nullptr;
}

// Covers RunServices, GoalHooks and LevelupSystemHooks, the three groups Uninstall clears through
// their own Reset.
void InstallRunReports() {
    RunServices::OnJourneyModeStart = [](int level, int puzzle, int difficulty) {
        if (auto* a = Analytics()) a->OnJourneyModeStart(level, puzzle, difficulty);
    };
    RunServices::OnClassicModeStart = [] {
        if (auto* a = Analytics()) a->OnClassicModeStart();
    };
    RunServices::OnJourneyLevelLose = [](int level, int puzzle, int difficulty) {
        if (auto* a = Analytics()) a->OnJourneyLevelLose(level, puzzle, difficulty);
    };
    RunServices::OnClassicModeEnd = [](int points) {
        if (auto* a = Analytics()) a->OnClassicModeEnd(points);
    };
    RunServices::OnJourneyLevelRestart = [](int level, int puzzle, int difficulty, int percent) {
        if (auto* a = Analytics()) a->OnJourneyLevelRestart(level, puzzle, difficulty, percent);
    };
    RunServices::OnClassicModeRestart = [](int points) {
        if (auto* a = Analytics()) a->OnClassicModeRestart(points);
    };
    // The one lambda in this function that returns an answer. It is false when the services object
    // or its RvController is missing, and the tests must stay in this order because each guards
    // the next dereference.
    RunServices::IsAnyUnitReady = [] {
        DarvostServices* services = DarvostServices::Instance();
        return services != nullptr && services->RvController != nullptr && services->RvController->IsAnyUnitReady();
    };
    // SocialManager drops the score when the player is not signed in and does not queue it; a
    // later sign-in sends the stored best classic score.
    RunServices::RecordScore = [](int points) {
        if (auto* social = SocialManager::Instance()) social->RecordScore(points);
    };
    RunServices::TrackGameOver = [] {
        if (auto* tracker = EventTracker::Instance()) tracker->TrackEvent(EventTracker::Event::GameOver);
    };
    // While the player is signed out or the achievements are not loaded, this leaves the queue as
    // it is for a later dispatch.
    RunServices::DispatchAchievementQueue = [] {
        if (auto* social = SocialManager::Instance()) social->DispatchAchievementQueue();
    };

    GoalHooks::OnJourneyLevelWin = [](int level, int puzzle, int difficulty) {
        if (auto* a = Analytics()) a->OnJourneyLevelWin(level, puzzle, difficulty);
    };
    GoalHooks::LogEvent = [](const std::string& name, const std::map<std::string, GoalHooks::AnalyticsValue>& params) {
        AnalyticsManager::LogEvent(name, ToAnalytics(params));
    };
    GoalHooks::LogJourneyLevelWinEvent = [](int level) {
        if (auto* milestones = Milestones()) milestones->LogJourneyLevelWinEvent(level);
    };
    // Unlike the milestone hook above, this one needs no object in the scene. The level travels as
    // text beside its key, so level 12 is sent as "level_id" and "12".
    GoalHooks::LogJourneyLevelWonAttribution = [](int level) {
        AdjustManager::LogEvent(AdjustTokens::JourneyLevelWon(), {"level_id", std::to_string(level)});
    };
    GoalHooks::LogDailyPuzzleCompletedAttribution = [] { AdjustManager::LogEvent(AdjustTokens::DailyPuzzleCompleted()); };
    GoalHooks::SetJourneyLevelProperty = [](int level) { UserProperty::SetJourneyLevel(level); };

    // The inner level is the single entry of the value list sent with the event.
    LevelupSystemHooks::ReachNewLevel = [](int innerLevel) {
        if (auto* tracker = EventTracker::Instance()) tracker->TrackEvent(EventTracker::Event::ReachNewLevel, {innerLevel});
    };
    LevelupSystemHooks::LogClassicLevelUp = [](int level, int innerLevel) {
        if (auto* a = Analytics()) a->OnLevelUp(level, innerLevel);
    };
    LevelupSystemHooks::LogScoreEvent = [](int points) {
        if (auto* milestones = Milestones()) milestones->LogScoreEvent(points);
    };
}

// Covers BoosterHooks and BoosterUIHooks, which Uninstall clears slot by slot.
void InstallBoosterReports() {
    BoosterHooks::OnClassicBoosterUse = [](const std::string& name) {
        if (auto* a = Analytics()) a->OnClassicBoosterUse(name);
    };
    BoosterHooks::OnJourneyBoosterUse = [](const std::string& name, int level, int puzzle, int difficulty) {
        if (auto* a = Analytics()) a->OnJourneyBoosterUse(name, level, puzzle, difficulty);
    };
    BoosterHooks::OnTapRewardedAdButton = [](const std::string& mode) {
        if (auto* a = Analytics()) a->OnTapRewardedAdButton(mode);
    };
    BoosterHooks::OnTapRewardedAdBoosterButton = [](const std::string& name, const std::string& mode) {
        if (auto* a = Analytics()) a->OnTapRewardedAdBoosterButton(name, mode);
    };
    BoosterHooks::OnSkipAdTicketsUsed = [](int amount, const std::string& item) {
        if (auto* a = Analytics()) a->OnSkipAdTicketsUsed(amount, item);
    };
    BoosterHooks::OnSkipAdTicketDownToZero = [](int level) {
        if (auto* a = Analytics()) a->OnSkipAdTicketDownToZero(level);
    };
    BoosterUIHooks::LogEvent = [](const std::string& name, const BoosterUIHooks::AnalyticsParameters& parameters) {
        AnalyticsManager::LogEvent(name, ToAnalytics(parameters));
    };
    BoosterUIHooks::OnTapBuyIap = [](const std::string& iapName, int level) {
        if (auto* a = Analytics()) a->OnTapBuyIap(iapName, level);
    };
}

// The achievement events the board reports by name.
std::optional<EventTracker::Event> TrackedEvent(const std::string& name) {
    // Compares the text with NameOf for the five listed events, so the spelling lives in
    // EventTracker alone. An event missing from this list is not found even if EventTracker has a
    // name for it.
    for (auto id : {EventTracker::Event::GotMultilines, EventTracker::Event::GotCombo, EventTracker::Event::CollectingGems,
                    EventTracker::Event::ReachNewLevel, EventTracker::Event::GameOver})
        if (EventTracker::NameOf(id) == name) return id;
    return std::nullopt;
}
} // namespace

// Each slot is assigned, not added to, so a second call replaces the lambdas and a report still
// goes out once.
void ServicesSeams::Install() {
    CrashBreadcrumbs::Writer = [](const std::string& message) { FirebaseManager::LogCrashlytics(message); };
    Corvend::LanguageChangeAnalytics::OnChangeLanguage = [](const std::string& languageName) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnChangeLanguage(languageName);
    };
    Corvend::ProfileHooks::OnSettingSound = [](bool enabled) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnSettingSound(enabled);
    };
    Corvend::ProfileHooks::OnSettingVibration = [](bool enabled) {
        if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnSettingVibration(enabled);
    };
    // The flag is read when the hook is called, not now, so callers notice Firebase becoming ready
    // after Install has run.
    RemoteConfigHooks::IsFirebaseReady = [] { return FirebaseManager::IsFirebaseReady.load(); };
    RemoteConfigHooks::LogEvent = [](const std::string& eventName, const RemoteConfigHooks::Parameters& parameters) {
        AnalyticsManager::LogEvent(eventName, ToAnalytics(parameters));
    };
    // Ad units that arrive while the controller is missing are dropped; nothing here keeps them
    // for later.
    RemoteConfigHooks::SetRvAdUnits = [](const std::vector<std::string>& adUnits) {
        DarvostServices* services = DarvostServices::Instance();
        if (services != nullptr && services->RvController != nullptr) services->RvController->SetAdUnits(adUnits);
    };
    BoardHooks::LogEvent = [](const std::string& name, const std::map<std::string, BoardHooks::AnalyticsValue>& params) {
        AnalyticsManager::LogEvent(name, ToAnalytics(params));
    };
    BoardHooks::TrackEvent = [](const std::string& eventName, const std::vector<int>& values) {
        // The board passes a name and the tracker takes an enum value, so the name is translated
        // first. An unknown name ends here without a report.
        std::optional<EventTracker::Event> id = TrackedEvent(eventName);
        if (!id) return;
        if (EventTracker* tracker = EventTracker::Instance()) tracker->TrackEvent(*id, values);
    };
    // The advertisement events name the mode of the run being played, none outside the play scene.
    AnalyticController::RunningGameMode = []() -> std::optional<GameMode> {
        const GameplayManager* run = GameplayManager::Instance();
        return run != nullptr ? std::optional<GameMode>(run->CurrentGameMode()) : std::nullopt;
    };
    InstallRunReports();
    InstallBoosterReports();
    // The cast gives null unless the registry holds the local implementation, so other platforms
    // keep their own way of showing boards. It acts on the object registered at this moment, so
    // the registry must have its games services before Install runs.
    if (auto* games = dynamic_cast<sdk::LocalGamesServices*>(&sdk::SdkRegistry::GamesServices()))
        games->PresentBoard = &GamesServicesOverlay::Present;
}

// Groups with a Reset are cleared through it. ProfileHooks, BoardHooks, BoosterHooks and
// BoosterUIHooks are cleared one slot at a time, so a new slot filled for them in Install needs
// its own line here.
void ServicesSeams::Uninstall() {
    // The registry is asked again, so this clears the object it holds now.
    if (auto* games = dynamic_cast<sdk::LocalGamesServices*>(&sdk::SdkRegistry::GamesServices())) games->PresentBoard = nullptr;
    CrashBreadcrumbs::Reset();
    Corvend::LanguageChangeAnalytics::Reset();
    Corvend::ProfileHooks::OnSettingSound = nullptr;
    Corvend::ProfileHooks::OnSettingVibration = nullptr;
    RemoteConfigHooks::Reset();
    BoardHooks::LogEvent = nullptr;
    BoardHooks::TrackEvent = nullptr;
    AnalyticController::RunningGameMode = nullptr;
    RunServices::Reset();
    GoalHooks::Reset();
    LevelupSystemHooks::Reset();
    BoosterHooks::OnClassicBoosterUse = nullptr;
    BoosterHooks::OnJourneyBoosterUse = nullptr;
    BoosterHooks::OnTapRewardedAdButton = nullptr;
    BoosterHooks::OnTapRewardedAdBoosterButton = nullptr;
    BoosterHooks::OnSkipAdTicketsUsed = nullptr;
    BoosterHooks::OnSkipAdTicketDownToZero = nullptr;
    BoosterUIHooks::LogEvent = nullptr;
    BoosterUIHooks::OnTapBuyIap = nullptr;
}
