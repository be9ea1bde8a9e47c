#pragma once

#include "engine/core/HookSlot.h"
#include "engine/tasks/Task.h"
#include "foundation/ItemId.h"
#include "foundation/SkillButtonID.h"
#include "foundation/core/SingletonComponent.h"
#include "engine/time/Clock.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The loyalty meter's intro popup's data.
struct MistplayIntroData {
    int Current = 0;
    int Target = 0;
    int BoostersRewardAmount = 0;
};

// The screens the meter opens; the offers' screens fill them (the win
// screen's test is the run-end screens'). A missing one is skipped.
struct MistplayScreenHooks {
    template <class Signature>
    using Hook = engine::HookSlot<Signature>;
    // Opens the highlight in place of the current screen; false without a UI manager.
    Hook<bool(std::function<void()> onHide)> ShowHighlight{"MisplayHexIntegration::ShowHighlight", "offers"};
    Hook<void()> HideHighlight{"MisplayHexIntegration::HideHighlight", "offers"};
    Hook<void(const MistplayIntroData&)> ShowIntro{"MisplayHexIntegration::ShowIntro", "offers"};
    Hook<void()> HideIntro{"MisplayHexIntegration::HideIntro", "offers"};
    Hook<void(const std::vector<Design::Item>&)> ShowRewards{"MisplayHexIntegration::ShowRewards", "offers"};
    Hook<void(float timeOut)> ShowLoading{"MisplayHexIntegration::ShowLoading", "offers"};
    Hook<void()> HideLoading{"MisplayHexIntegration::HideLoading", "offers"};
    Hook<void(std::function<void()> onInteracted)> ShowInteractiveInput{"MisplayHexIntegration::ShowInteractiveInput",
                                                                         "offers"};
    Hook<void()> HideInteractiveInput{"MisplayHexIntegration::HideInteractiveInput", "offers"};
    Hook<bool()> IsWinScreenActive{"MisplayHexIntegration::IsWinScreenActive", "screens"};
    Hook<void()> HideHomeButton{"MisplayHexIntegration::HideHomeButton", "offers"};
};

// The loyalty-rewards partner's progress meter: remote settings, the
// eligibility launch, the SDK's events, and the one-time booster reward when
// the player comes back after installing the partner app.
class MisplayHexIntegration : public SingletonComponent<MisplayHexIntegration> {
public:
    struct Config {
        bool Enabled = false;
        int ActiveLevel = 0;
        int MistplayPresentationAtLevel = 0;
        int BoostersRewardAmount = 0;
        float LostFocusSecondsToReward = 0;
        int RepresentAfterXLevels = 0;
        int MaxRepresentationCountPerSession = 0;
    };
    using IntroData = MistplayIntroData;
    using ScreenHooks = MistplayScreenHooks;
    static inline ScreenHooks Screens;

    static constexpr const char* HighlightedKey = "MistplayHighlighted";

    // The remote JSON "MistplayConfigV2"; then, when enabled, the start-up and the launch.
    void ApplyRemoteConfig(std::string_view remoteText);
    engine::Task<engine::Unit> Init();
    void LaunchMisplay();
    void CheckAndShowMistplayIntroPopup(int journeyLevelCompletedCount);
    void HighlightMisplay();
    void ShowMistplayPopup();
    void HandleHexEvents(const std::string& eventId);

    bool IsInited() const { return _isInited; }
    bool IsLaunched() const { return _isLaunched; }
    bool IsEnabled() const { return _config.Enabled && _isUserEligible; }
    bool IsActive() const { return IsEnabled() && _isLaunched && !_isPermanentlyClosed; }
    bool IsPermanentlyClosed() const { return _isPermanentlyClosed; }
    bool IsHighlightShown() const { return _isHighlightShown; }
    bool IsRewardCheckPending() const { return _checkRewardOnFocus; }
    int ActiveLevel() const { return _config.ActiveLevel; }
    int MistplayPresentationAtLevel() const { return _config.MistplayPresentationAtLevel; }
    int BoostersRewardAmount() const { return _config.BoostersRewardAmount; }
    const Config& GetConfig() const { return _config; }

    // The booster shares of a reward, in the order of the boosters in use.
    static std::vector<Design::Item> SplitReward(int amount, const std::vector<SkillButtonID>& boosters);

protected:
    void OnApplicationFocus(bool focused) override;

private:
    IntroData Intro() const;
    void RewardOnReturn();

    bool _isInited = false;
    bool _isUserEligible = false;
    bool _isLaunched = false;
    bool _isPermanentlyClosed = false;
    bool _isHighlightShown = false;
    Config _config;
    bool _checkRewardOnFocus = false;
    // When the install was clicked, on the engine's monotonic clock.
    engine::Ticks _pressInstallTicks = 0;
    int _lastLevelCompletedIntroPopupShown = 0;
    int _representCountThisSession = 0;
    bool _isIniting = false;
    std::vector<engine::TaskSource<engine::Unit>> initWaiters;
};
