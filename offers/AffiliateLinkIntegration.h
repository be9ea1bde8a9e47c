#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/core/Common/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A partner's one-time link offer: its settings, its link template and the
// rule for showing its popup by itself. `AffiliateLinkIntegration<>` is the
// shared base; each partner derives from `AffiliateLinkIntegration<Partner>`,
// which keeps one process-wide instance per partner.
template <class T = void>
class AffiliateLinkIntegration;

template <>
class AffiliateLinkIntegration<void> {
public:
    struct Config {
        bool Enabled = false;
        int ActiveLevel = 0;
        int AutoReactiveAfterXLevels = 5;
        int MaxAutoReactivateInSession = 3;
        float MinTimeSpentOnLinkToReward = 30;
        int RewardAmount = 2;
        std::string AffiliateLink;
    };

    // Opens a partner's popup (by integration id) over the current screen; the
    // screens install it. Without it the scene counts as having no UI manager.
    static inline engine::HookSlot<void(const std::string& integrationId)> OpenPopup{
        "AffiliateLinkIntegration::OpenPopup", "offers"};

    virtual ~AffiliateLinkIntegration() = default;

    virtual void Init() {}
    // True when it has opened the partner's popup.
    virtual bool TryShowPopup();
    // The partner's remote JSON; empty changes nothing; a broken text keeps what was read before it.
    virtual void ApplyRemoteConfig(std::string_view remoteText) {}
    virtual bool HasValidUrlConfig() const;
    // The link with its placeholders filled; empty when it cannot be made.
    virtual std::string GetUrl() const;

    // The analytics "event_id" of the partner.
    virtual std::string GetIntegrationId() const { return {}; }
    virtual bool HasClaimedRewards() const { return true; }
    // Sets the partner's flag in the player record; the grant that goes with it saves both at once.
    virtual void MarkRewardIsClaimed();

    // The identity component exists and is ready.
    bool IsInitialized() const;
    const Config& GetConfig() const { return _config; }
    Config& MutableConfig() { return _config; }
    const std::string& UrlTemplate() const { return _urlTemplateAndroid; }
    // The hosts the partner's link may lead to (build settings).
    const std::vector<std::string>& AllowedHosts() const { return _allowedHosts; }

protected:
    // The shared part of TryShowPopup: settings, level, per-run cap and interval.
    bool PassesShowRule();
    // Reads the members prefix + "enable", "auto_popup_level_start", ... in that order.
    void ApplyCommonConfig(std::string_view remoteText, const std::string& prefix, bool hasFullLink,
                           const std::string& errorTag);
    // The partner's built-in link template and the hosts it may lead to, from the build settings.
    void InstallLinkSettings(const char* partner);

    Config _config;
    int _shownCount = 0;
    int _lastShownLevel = 0;
    std::string _urlTemplateAndroid;
    std::string _urlTemplateiOS;
    std::vector<std::string> _allowedHosts;
};

template <class T>
class AffiliateLinkIntegration : public AffiliateLinkIntegration<void> {
public:
    // Made on first use; its Init runs once.
    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            instance->Init();
        }
        return *instance;
    }
    static void ResetInstance() { instance.reset(); }

private:
    inline static std::unique_ptr<T> instance;
};
