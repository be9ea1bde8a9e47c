/*
 * Runs the Mistplay offer from remote settings to reward. ApplyRemoteConfig starts Init, which
 * launches the SDK once and learns whether the player is eligible; LaunchMisplay then shows it.
 * The SDK's events arrive in HandleHexEvents, where an install click arms a check that
 * OnApplicationFocus settles through RewardOnReturn. The intro popup, the highlight and the
 * milestone screen are separate entries that first ask IsActive. Screens holds optional hooks, so
 * each is tested before it is called.
 */
#include "offers/MisplayHexIntegration.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/tasks/TaskUtils.h"
#include "foundation/design/DesignData.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/RemoteNumbers.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/offers/MistplaySdk.h"
#include "services/AnalyticsManager.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <limits>

using Darvost::Services::AppLovinManager;

namespace {
constexpr const char* Tag = "[MisplayHexIntegration]";
sdk::MistplaySdk& Sdk() { return sdk::SdkRegistry::Mistplay(); }
int JourneyLevel() { return TilvaroUserData::Instance().SecuredData.JourneyLevel; }
bool RewardClaimed() { return TilvaroUserData::Instance().MistplayData.HasClaimedReward; }

// The player is away for minutes, never more than a day.
constexpr float MaxCheckSeconds = 24 * 60 * 60;

// Seconds to two decimals, halves to even.
double TwoDecimals(double seconds) { return std::nearbyint(seconds * 100.0) / 100.0; }
} // namespace

// An empty text keeps the current settings and still goes on to the launch; a broken one is logged
// and ends the call without launching.
void MisplayHexIntegration::ApplyRemoteConfig(std::string_view remoteText) {
    if (!remoteText.empty()) {
        try {
            const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
            if (!json.is_object()) throw std::runtime_error("MistplayConfigV2 is not a JSON object");
            // Values are gathered in a copy and taken over together at the end. If mistplay_enable
            // is good but mistplay_reward is refused, neither changes.
            Config next = _config;
            constexpr int32_t Most = std::numeric_limits<int32_t>::max();
            auto count = [&json](const char* key, int& field) {
                if (auto it = json.find(key); it != json.end()) field = RemoteNumbers::RequireInt32(*it, 0, Most, key);
            };
            // Accepts a boolean or a whole number, of which only 1 means on: 0, 2 and -1 all mean
            // off.
            if (auto it = json.find("mistplay_enable"); it != json.end())
                next.Enabled = it->is_boolean() ? it->get<bool>()
                                                : RemoteNumbers::RequireInt32(*it, std::numeric_limits<int32_t>::min(), Most,
                                                                              "mistplay_enable") == 1;
            count("show_mistplay_level", next.ActiveLevel);
            count("hex_show_popup_level", next.MistplayPresentationAtLevel);
            if (auto it = json.find("mistplay_reward"); it != json.end())
                next.BoostersRewardAmount = RemoteNumbers::RequireReward(*it, "mistplay_reward");
            if (auto it = json.find("mistplay_check_seconds"); it != json.end())
                next.LostFocusSecondsToReward = RemoteNumbers::RequireFloat(*it, 0, MaxCheckSeconds, "mistplay_check_seconds");
            count("mistplay_auto_popup_level_interval", next.RepresentAfterXLevels);
            count("mistplay_popup_count_in_one_session", next.MaxRepresentationCountPerSession);
            _config = next;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(Tag) + " ApplyRemoteConfig: " + e.what());
            return;
        }
    }
    if (!_config.Enabled) return;
    engine::Weak<MisplayHexIntegration> self = this;
    // LaunchMisplay calls Init again, but by then that returns a finished task at once.
    Init().Then([self](const auto&) {
        if (auto* integration = self.Get()) integration->LaunchMisplay();
    });
}

// Can be called repeatedly: the first call does the work, calls made meanwhile wait for the same
// end, and later ones get a finished task.
engine::Task<engine::Unit> MisplayHexIntegration::Init() {
    if (_isInited) return engine::Task<engine::Unit>::FromResult({});
    engine::TaskSource<engine::Unit> waiter;
    // Queued before the _isIniting test, so the first caller's task is completed along with the
    // others.
    initWaiters.push_back(waiter);
    if (_isIniting) return waiter.GetTask();
    _isIniting = true;
    engine::Weak<MisplayHexIntegration> self = this;
    engine::Scheduler& scheduler = GetRuntime().GetScheduler();
    engine::Delay(scheduler, 0.1).Then([self, &scheduler](const auto&) {
        if (!self) return;
        Sdk().SubscribeEvents([self](const std::string& id) {
            if (auto* integration = self.Get()) integration->HandleHexEvents(id);
        });
        Sdk().LaunchAsync().Then([self, &scheduler](const engine::Task<bool>& launch) {
            auto* integration = self.Get();
            if (integration == nullptr) return;
            // A launch that fails leaves the player not eligible; nobody waits for ever.
            integration->_isUserEligible = launch.Succeeded() && launch.Result();
            if (launch.Failed()) engine::Log::Error(std::string(Tag) + " Launch: " + launch.Error());
            try {
                // An exception is only logged here, because the steps below must still run to
                // complete the waiters.
                Sdk().Close();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(Tag) + " Close HexManager Exception: " + e.what());
            }
            engine::Log::Info(std::string(Tag) + " Eligible: " + (integration->_isUserEligible ? "True" : "False"));
            engine::Delay(scheduler, 0.5).Then([self](const auto&) {
                auto* done = self.Get();
                if (done == nullptr) return;
                // The flags are set and the list is moved out before a waiter is completed. A
                // continuation that calls Init again then gets a finished task and cannot change
                // the list being walked.
                done->_isInited = true;
                done->_isIniting = false;
                auto waiters = std::move(done->initWaiters);
                done->initWaiters.clear();
                for (auto& w : waiters) w.TrySetResult({});
            });
        });
    });
    return waiter.GetTask();
}

void MisplayHexIntegration::LaunchMisplay() {
    // JourneyLevel is the level being played, so the completed count is one less. With ActiveLevel
    // 10, JourneyLevel 10 gives 9 and is too early; 11 gives 10 and passes.
    const int completed = JourneyLevel() - 1;
    if (completed < _config.ActiveLevel) return;
    engine::Weak<MisplayHexIntegration> self = this;
    Init().Then([self, completed](const auto&) {
        auto* integration = self.Get();
        if (integration == nullptr) return;
        // Judged after the wait, since the settings, the eligibility or a permanent close may have
        // changed while Init ran.
        if (integration->_isLaunched || !integration->_config.Enabled || !integration->_isUserEligible ||
            integration->_isPermanentlyClosed || !integration->_isInited)
            return;
        engine::Log::Info(std::string(Tag) + " launch. Level: " + std::to_string(completed) +
                          ", ActiveLevel: " + std::to_string(integration->_config.ActiveLevel));
        // Set before Show, so another launch still waiting on Init stops at the test above.
        integration->_isLaunched = true;
        Sdk().Show();
    });
}

void MisplayHexIntegration::HandleHexEvents(const std::string& id) {
    engine::Log::Info(std::string(Tag) + " HandleHexEvents: " + id);
    // Clears the flag even if no hide hook is installed, so later events do not try again.
    auto hideHighlight = [this] {
        if (!_isHighlightShown) return;
        if (Screens.HideHighlight) Screens.HideHighlight();
        _isHighlightShown = false;
    };
    if (id == "PROGRESS_METER_CLICK") {
        hideHighlight();
        const bool onWinScreen = Screens.IsWinScreenActive && Screens.IsWinScreenActive();
        const char* name = onWinScreen ? "mistplay_win_level_button_click" : "mistplay_home_button_click";
        AnalyticsManager::LogEvent(name);
        engine::Log::Info(std::string(Tag) + " AnalyticsEvent: " + name);
    } else if (id == "USER_NOT_ELIGIBLE") {
        // Changes only the settings in memory; a later remote text with mistplay_enable can turn
        // the offer on again.
        _config.Enabled = false;
        AnalyticsManager::LogEvent("USER_NOT_ELIGIBLE");
    } else if (id == "PROGRESS_METER_CLOSE" || id == "HEX_PERMANENTLY_CLOSED") {
        _isPermanentlyClosed = true;
        hideHighlight();
    } else if (id == "INSTALL_MISTPLAY_CLICK") {
        AnalyticsManager::LogEvent("INSTALL_MISTPLAY_CLICK");
        // The press time starts the away time that RewardOnReturn measures. App-open ads stay
        // disallowed until that check sets them again. Once the reward is claimed, a click is only
        // logged.
        if (!RewardClaimed()) {
            _pressInstallTicks = GetRuntime().Clock().MonotonicTicks();
            _checkRewardOnFocus = true;
            AppLovinManager::AllowAppOpenAd(false);
        }
    } else if (id == "MILESTONE_SHOW") {
        // Takes down the loading screen that ShowMistplayPopup put up.
        if (Screens.HideLoading) Screens.HideLoading();
        if (Screens.ShowInteractiveInput)
            Screens.ShowInteractiveInput([] {
                if (Screens.HideInteractiveInput) Screens.HideInteractiveInput();
                AppLovinManager::ResumeBannerAd();
            });
        // The banner comes back through the callback above or through LATER_MILESTONE_CLICK.
        AppLovinManager::PauseBannerAd();
    } else if (id == "LATER_MILESTONE_CLICK") {
        if (Screens.HideInteractiveInput) Screens.HideInteractiveInput();
        AppLovinManager::ResumeBannerAd();
    } else if (id == "MISTPLAY_ALREADY_INSTALLED") {
        AnalyticsManager::LogEvent("MISTPLAY_ALREADY_INSTALLED");
    }
}

// Shares the amount as evenly as whole numbers allow, the first boosters taking the remainder: 7
// over three gives 3, 2, 2, and 2 over three gives 1, 1, 0. The items keep the order of the
// boosters and add up to the amount.
std::vector<Design::Item> MisplayHexIntegration::SplitReward(int amount, const std::vector<SkillButtonID>& boosters) {
    std::vector<Design::Item> items;
    const int n = static_cast<int>(boosters.size());
    // Also keeps the division below from dividing by zero.
    if (n == 0) return items;
    const int share = amount / n;
    const int remainder = amount % n;
    for (int i = 0; i < n; ++i)
        items.push_back({Design::ItemIdUtils::ToItemId(boosters[i]), share + (i < remainder ? 1 : 0)});
    return items;
}

void MisplayHexIntegration::RewardOnReturn() {
    // The game's own clock: moving the device's clock on earns nothing.
    const double away = engine::TicksToSeconds(GetRuntime().Clock().MonotonicTicks() - _pressInstallTicks);
    if (!RewardClaimed()) {
        // Being away for exactly the required time is enough.
        if (away >= _config.LostFocusSecondsToReward) {
            engine::Log::Info(std::string(Tag) + " Granting Mistplay reward");
            std::vector<SkillButtonID> boosters;
            if (Design::DesignData* design = Design::DesignData::Instance()) boosters = design->BoostersInUse.BoosterIdsInUse;
            auto& record = TilvaroUserData::Instance();
            const auto items = SplitReward(_config.BoostersRewardAmount, boosters);
            // Relies on SplitReward keeping the order: items[i] is the share of boosters[i].
            for (size_t i = 0; i < items.size(); ++i) record.SecuredData.AddBooster(boosters[i], items[i].Amount);
            // The boosters and the claimed flag are both set before the one Save, and the screens
            // follow only after it.
            record.MistplayData.HasClaimedReward = true;
            record.Save();
            if (Screens.ShowRewards) Screens.ShowRewards(items);
            AnalyticsManager::LogEvent("mistplay_reward_claimed", AnalyticsParameters{{"duration", TwoDecimals(away)},
                                                                                       {"amount", _config.BoostersRewardAmount}});
            if (Screens.HideIntro) Screens.HideIntro();
            if (Screens.HideHomeButton) Screens.HideHomeButton();
        } else {
            // The claimed flag stays unset, so another install click can start a new attempt.
            AnalyticsManager::LogEvent("mistplay_check_failed", AnalyticsParameters{{"duration", TwoDecimals(away)}});
        }
    }
    // Each click gets one check, whatever its result. App-open ads are then allowed again unless
    // ads are disabled.
    _checkRewardOnFocus = false;
    AppLovinManager::AllowAppOpenAd(!IAPDataManager::IsDisableAds());
}

void MisplayHexIntegration::OnApplicationFocus(bool focused) {
    // Losing focus is ignored: the time away counts from the install click, not from the moment
    // the game lost focus.
    if (focused && _checkRewardOnFocus) RewardOnReturn();
}

MisplayHexIntegration::IntroData MisplayHexIntegration::Intro() const {
    return {JourneyLevel() - 1, _config.ActiveLevel, _config.BoostersRewardAmount};
}

void MisplayHexIntegration::CheckAndShowMistplayIntroPopup(int count) {
    if (!IsActive() || RewardClaimed()) return;
    // At the activation level nothing is shown; the count is only remembered, so the same count
    // does not bring up the popup later.
    if (JourneyLevel() == _config.ActiveLevel) {
        _lastLevelCompletedIntroPopupShown = count;
        return;
    }
    // The interval is tested first because a remainder by 0 is undefined; 0 thus turns the repeats
    // off. With an interval of 5, counts 10 and 15 show the popup and 12 does not, and the same
    // count does not show it twice in a row.
    if (_config.RepresentAfterXLevels <= 0 || _representCountThisSession >= _config.MaxRepresentationCountPerSession ||
        count % _config.RepresentAfterXLevels != 0 || count == _lastLevelCompletedIntroPopupShown)
        return;
    _lastLevelCompletedIntroPopupShown = count;
    ++_representCountThisSession;
    if (Screens.ShowIntro) Screens.ShowIntro(Intro());
}

void MisplayHexIntegration::HighlightMisplay() {
    auto& prefs = engine::Preferences::Instance();
    // A presentation level of 0 turns the highlight off. The stored key limits it to one time,
    // across runs of the game.
    if (!IsActive() || _config.MistplayPresentationAtLevel == 0 || JourneyLevel() < _config.MistplayPresentationAtLevel ||
        RewardClaimed() || prefs.GetInt(HighlightedKey) != 0)
        return;
    // Set before the hook runs, so a callback that fires at once is not overwritten by this line.
    _isHighlightShown = true;
    engine::Weak<MisplayHexIntegration> self = this;
    if (Screens.ShowHighlight)
        Screens.ShowHighlight([self] {
            if (auto* integration = self.Get()) integration->_isHighlightShown = false;
        });
    prefs.SetInt(HighlightedKey, 1);
    prefs.Save();
}

void MisplayHexIntegration::ShowMistplayPopup() {
    if (!IsActive()) return;
    // Put up before the request; the MILESTONE_SHOW event takes it down.
    if (Screens.ShowLoading) Screens.ShowLoading(5);
    Sdk().ShowMilestoneScreen();
}
