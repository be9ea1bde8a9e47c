/*
 * Holds what the partners' link offers share: reading remote settings, deciding on an automatic
 * popup and building the link. A partner's Init installs the link template and the allowed hosts,
 * and ApplyCommonConfig then lays the remote values over them. GetUrl fills the template with the
 * player's ids and returns a link only if it passes the host check both before and after filling.
 * PassesShowRule changes the counters when it answers true, so ask it only when the popup will
 * really be opened.
 */
#include "offers/AffiliateLinkIntegration.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/services/HttpUrl.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/RemoteNumbers.h"
#include "offers/IdentityIdsHelper.h"
#include "offers/PartnerLinkHosts.h"
#include "shell/ui/UIManager.h"
#include "sdk/core/SdkSettings.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>

namespace {
// A partner asks for minutes away, never more than a day.
constexpr float MaxCheckSeconds = 24 * 60 * 60;

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// expanded again. The placeholder must not be empty: it would match at every position and the loop
// would never end.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}
} // namespace

bool AffiliateLinkIntegration<void>::IsInitialized() const {
    IdentityIdsHelper* identity = IdentityIdsHelper::Instance();
    return identity != nullptr && identity->IsReady();
}

bool AffiliateLinkIntegration<void>::HasValidUrlConfig() const {
    IdentityIdsHelper* identity = IdentityIdsHelper::Instance();
    // A template that leads off the partner's hosts is as good as none: no button offers it.
    return !_urlTemplateAndroid.empty() && !PartnerLinkHosts::Refusal(_urlTemplateAndroid, _allowedHosts) &&
           identity != nullptr && identity->IsIdsReady();
}

std::string AffiliateLinkIntegration<void>::GetUrl() const {
    IdentityIdsHelper* identity = IdentityIdsHelper::Instance();
    if (identity == nullptr || !HasValidUrlConfig()) return {};
    std::string url = _urlTemplateAndroid;
    ReplaceAll(url, "{platform}", "android");
    // These four placeholders are different names for one id, and {account_id} below takes it as
    // well.
    for (const char* placeholder : {"{adjust_id}", "{app_token}", "{click_id}", "{adid}"}) ReplaceAll(url, placeholder, identity->Adid);
    ReplaceAll(url, "{gaid}", identity->Gaid);
    ReplaceAll(url, "{asid}", identity->Asid);
    ReplaceAll(url, "{account_id}", identity->Adid);
    // The ids come from outside too: the filled link is checked again, as the browser will read it.
    if (auto refusal = PartnerLinkHosts::Refusal(url, _allowedHosts)) {
        engine::Log::Error("[AffiliateLinkIntegration] GetUrl: refused " + engine::HttpUrl::ForLog(url) + ": " + *refusal);
        return {};
    }
    return url;
}

// The tests change nothing; only a full pass counts a showing and remembers the level. With the
// default interval of 5, a popup at level 10 blocks levels 11 to 14 and lets level 15 through, up
// to three showings.
bool AffiliateLinkIntegration<void>::PassesShowRule() {
    if (!_config.Enabled) return false;
    const int level = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    if (level < _config.ActiveLevel) return false;
    if (_shownCount >= _config.MaxAutoReactivateInSession) return false;
    // Needed for an interval of 0, where the next test would let the same level pass again.
    if (level == _lastShownLevel) return false;
    // A last level of 0 means nothing was shown yet, so the first showing does not wait for the
    // interval.
    if (_lastShownLevel != 0 && level - _lastShownLevel < _config.AutoReactiveAfterXLevels) return false;
    // Tested before the counters move, so a popup that could not open does not use up a showing.
    if (!OpenPopup || UIManager::Instance() == nullptr) return false;
    ++_shownCount;
    _lastShownLevel = level;
    return true;
}

// Opens nothing itself: a partner overrides it and calls OpenPopup once the rule has passed.
bool AffiliateLinkIntegration<void>::TryShowPopup() { return PassesShowRule(); }

void AffiliateLinkIntegration<void>::MarkRewardIsClaimed() { engine::Log::Error("MarkRewardIsClaimed is not implemented"); }

void AffiliateLinkIntegration<void>::ApplyCommonConfig(std::string_view remoteText, const std::string& prefix,
                                                       bool hasFullLink, const std::string& errorTag) {
    if (remoteText.empty()) return;
    try {
        const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
        if (!json.is_object()) throw std::runtime_error("the remote value is not a JSON object");
        // Gives a pointer into json, or null for an absent member, which leaves the current
        // setting as it is.
        auto member = [&json, &prefix](const char* name) -> const nlohmann::json* {
            auto it = json.find(prefix + name);
            return it != json.end() ? &*it : nullptr;
        };
        // Each member is taken as it is read, so a bad one keeps those before it.
        if (auto* v = member("enable")) _config.Enabled = v->get<bool>();
        constexpr int32_t Most = std::numeric_limits<int32_t>::max();
        if (auto* v = member("auto_popup_level_start"))
            _config.ActiveLevel = RemoteNumbers::RequireInt32(*v, 0, Most, prefix + "auto_popup_level_start");
        if (auto* v = member("auto_popup_level_interval"))
            _config.AutoReactiveAfterXLevels = RemoteNumbers::RequireInt32(*v, 0, Most, prefix + "auto_popup_level_interval");
        if (auto* v = member("popup_count_in_one_session"))
            _config.MaxAutoReactivateInSession = RemoteNumbers::RequireInt32(*v, 0, Most, prefix + "popup_count_in_one_session");
        if (auto* v = member("check_seconds"))
            _config.MinTimeSpentOnLinkToReward = RemoteNumbers::RequireFloat(*v, 0, MaxCheckSeconds, prefix + "check_seconds");
        if (auto* v = member("reward")) _config.RewardAmount = RemoteNumbers::RequireReward(*v, prefix + "reward");
        if (hasFullLink)
            if (auto* v = member("full_link")) {
                _config.AffiliateLink = v->get<std::string>();
                // An empty remote link keeps the built-in template. The host of a new one is not
                // judged here but in HasValidUrlConfig and GetUrl.
                if (!_config.AffiliateLink.empty()) _urlTemplateAndroid = _config.AffiliateLink;
            }
    } catch (const std::exception& e) {
        engine::Log::Error(errorTag + " ApplyRemoteConfig: " + e.what());
    }
}

// Belongs in Init, ahead of the remote settings: called later, it would overwrite a template taken
// from full_link.
void AffiliateLinkIntegration<void>::InstallLinkSettings(const char* partner) {
    _urlTemplateAndroid = sdk::SdkSettings::Text(sdk::SdkSettings::Load("partner_links"), partner);
    _allowedHosts = PartnerLinkHosts::ForPartner(partner);
}
