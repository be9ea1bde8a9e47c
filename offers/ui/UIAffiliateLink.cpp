/*
 * Runs a partner link from popup to payout. Go notes the time and opens the link, regaining focus
 * leads to OnReturn, which measures the time away, and GrantReward marks the claim, adds the item
 * and saves the record. _isUrlOpened ties these steps together: it is true only while a trip is
 * being timed or its return is still to be settled. Derived classes supply the id and the claim
 * state.
 */
#include "offers/ui/UIAffiliateLink.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/RemoteNumbers.h"
#include "offers/ui/PartnerTexts.h"
#include "services/AnalyticsManager.h"
#include "shell/popups/PopupPanelScale.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UITypeName.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"

#include <cstdio>
#include <typeinfo>

using Darvost::Services::AppLovinManager;

namespace {
constexpr const char* Tag = "[UIAffiliateLink]";

// When ads are disabled for the player, app-open ads stay off.
void AllowAppOpenAdsAgain() {
    if (!IAPDataManager::IsDisableAds()) AppLovinManager::AllowAppOpenAd(true);
}
} // namespace

void UIAffiliateLink::Awake() {
    UIButtonGate::OnClick(_btnGo.Get(), *this, &UIAffiliateLink::OnBtnGoClicked);
    UIButtonGate::OnClick(_btnClose.Get(), *this, &UIAffiliateLink::Hide);
}

std::string UIAffiliateLink::GetRewardName() const { return Design::ItemIdUtils::GetItemName(_rewardId); }

void UIAffiliateLink::SendEvent(const char* name) const {
    AnalyticsManager::LogEvent(name, "event_id", GetIntegrationId());
}

void UIAffiliateLink::Show(std::shared_ptr<UIGroupData>, std::function<void()> onCompleted) {
    if (_integration == nullptr) {
        engine::Log::Error("AffiliateLinkIntegration is not set");
        return;
    }
    const auto& config = _integration->GetConfig();
    if (engine::Text* text = _txtRewards.Get())
        text->SetText(PartnerTexts::Format("txtPartner_Receive", "Receive {0} {1}(s)", std::to_string(config.RewardAmount),
                                           GetRewardName()));
    // The base gets no callback, because onCompleted belongs to the scale animation and would
    // otherwise be at risk of running twice.
    UIGroup::Show(nullptr, nullptr);
    if (engine::GameObject* panel = _pnlPopup.Get()) PopupPanelScale::In(*panel, AnimationDuration, std::move(onCompleted));
    else if (onCompleted) onCompleted();
    _isUrlOpened = false;
    SendEvent("ext_reward_popup_shown");
}

void UIAffiliateLink::Hide() {
    if (!IsOpen()) return;
    // The panel shrinks first and the group closes afterwards, by which time the popup may be
    // destroyed. The callback calls the base Hide, since this one would start the animation again.
    engine::Weak<UIAffiliateLink> self = this;
    auto closed = [self] {
        if (UIAffiliateLink* popup = self.Get()) popup->UIGroup::Hide();
    };
    if (engine::GameObject* panel = _pnlPopup.Get()) PopupPanelScale::Out(*panel, AnimationDuration, closed);
    else closed();
}

void UIAffiliateLink::OnBtnGoClicked() {
    const std::string url = _integration != nullptr ? _integration->GetUrl() : std::string();
    if (url.empty()) {
        engine::Log::Error("Affinity link is empty");
        Hide();
        return;
    }
    // The flag and start time are set before the link opens, so they are in place whenever the
    // focus change arrives.
    _isUrlOpened = true;
    _startOpenUrlTicks = GetRuntime().Clock().MonotonicTicks();
    // Keeps an app-open ad from greeting the player on the way back from the link.
    AppLovinManager::AllowAppOpenAd(false);
    SendEvent("ext_reward_link_tapped");
    if (!engine::UrlOpener::Open(url)) {
        // The player never left: nothing to time, and app-open ads come back.
        _isUrlOpened = false;
        AllowAppOpenAdsAgain();
    }
}

void UIAffiliateLink::OnApplicationFocus(bool focused) {
    // Focus also returns after interruptions unrelated to the link; the flag filters those out.
    if (focused && _integration != nullptr && _isUrlOpened) OnReturn();
}

void UIAffiliateLink::OnReturn() {
    // Comes before the early exits, so ads are restored whether or not a reward follows.
    AllowAppOpenAdsAgain();
    const auto& config = _integration->GetConfig();
    if (!config.Enabled || HasClaimedRewards()) return;
    const double seconds = engine::TicksToSeconds(GetRuntime().Clock().MonotonicTicks() - _startOpenUrlTicks);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", seconds);
    engine::Log::Info(UITypeName::Full(typeid(*this)) + " time away: " + shown + " s");
    // With a minimum of 30, 29.996 seconds is logged as 30.00 but earns nothing, as the unrounded
    // value is compared. After too short a stay the popup remains open and the next Go starts from
    // zero; stays are not added up.
    if (seconds >= config.MinTimeSpentOnLinkToReward) GrantReward();
    else _isUrlOpened = false;
}

void UIAffiliateLink::GrantReward() {
    // Cleared first, so another focus change while the save is running cannot start a second
    // grant.
    _isUrlOpened = false;
    const std::optional<int32_t> amount =
        RemoteNumbers::RewardAmount(static_cast<int64_t>(_integration->GetConfig().RewardAmount), GetIntegrationId() + " reward");
    // Without a usable amount the popup closes and the claim is left unmarked.
    if (!amount) {
        Hide();
        return;
    }
    MarkRewardIsClaimed();
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.AddItem({_rewardId, *amount}, 0);
    // The save may finish after the popup is gone, so the callback holds it weakly and takes the
    // id and notice as copies.
    engine::Weak<UIAffiliateLink> self = this;
    const std::string id = GetIntegrationId();
    const std::string notice = PartnerTexts::Format("txtPartner_Received", "You have received {0} {1}(s) as a reward.",
                                                    std::to_string(*amount), GetRewardName());
    // The notice tells of coins that are kept: it waits until the record with them is on disk.
    record.Save([self, id, notice](bool written) {
        // A failed write closes the popup without a notice; the coins added above are not taken
        // back here.
        if (!written) {
            engine::Log::Error(std::string(Tag) + " The " + id + " reward is not saved yet; no notice.");
            if (UIAffiliateLink* popup = self.Get()) popup->Hide();
            return;
        }
        AnalyticsManager::LogEvent("ext_reward_granted", "event_id", id);
        if (UIAffiliateLink* popup = self.Get()) popup->Hide();
        if (UIManager* manager = UIManager::Instance()) {
            auto data = std::make_shared<UINotifyPopup::Data>();
            data->Text = notice;
            manager->ShowUIGroupOverlay<UINotifyPopup>(data);
        }
        AnalyticsManager::LogEvent("ext_reward_claim_attempt", "event_id", id);
    });
}

// Partners override this together with HasClaimedRewards, whose base version returns true and so
// keeps an unfinished partner from paying out.
void UIAffiliateLink::MarkRewardIsClaimed() { engine::Log::Error("MarkRewardIsClaimed is not implemented"); }
