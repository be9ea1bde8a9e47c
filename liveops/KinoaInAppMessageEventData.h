#pragma once

#include "foundation/ItemId.h"
#include "foundation/time/DateTime.h"
#include "liveops/KinoaInAppMessageVisualData.h"
#include "sdk/liveops/InAppMessage.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace InGameEvents {

class KinoaDUIButtonData;

// One live LiveOps event: the latest message of one delivered instance, what it
// shows, and the actions its popup buttons run (claim, claim after a rewarded
// ad, purchase, close, a place in the game). Claims and purchases use up the
// message's eligibility on the service and grant the button's rewards.
//
// The message is outside input, so the actions hold to a few rules: an event
// that was removed or has expired grants nothing; one action at a time (a tap
// while a claim waits is ignored); a claim grants only what the service
// allowed; an ad or a purchase is not offered once the eligibility is used up.
class KinoaInAppMessageEventData : public std::enable_shared_from_this<KinoaInAppMessageEventData> {
public:
    using Action = std::function<void(const std::string& buttonId)>;

    static constexpr const char* ClaimedReward = "Claimed reward successfully";
    static constexpr const char* CheckConnection = "Please check your internet connection and try again";
    static constexpr const char* RequestClaimFailed = "Request claim failed";
    static constexpr const char* AdNotAvailable = "Ad is not available. Please try again later";
    static constexpr const char* SubscriptionNotSupported = "Subscription is not supported yet";
    static constexpr const char* TimeNotUpToDate =
        "Could not get data for purchase. Please check your internet connection or disable VPN then try again";

    static std::shared_ptr<KinoaInAppMessageEventData> Create(sdk::InAppMessagePtr message);

    sdk::InAppMessagePtr InAppMessage;
    std::unique_ptr<KinoaInAppMessageVisualData> EventVisualData;
    bool ShowPopupOnFocus = false;

    // Takes a newer message of the same instance; the visual data and bindings are rebuilt.
    void UpdateInAppMessage(sdk::InAppMessagePtr message);

    std::string Id() const { return InAppMessage ? InAppMessage->Uuid : std::string(); }
    std::string MessageId() const { return InAppMessage ? InAppMessage->MessageId : std::string(); }
    int Order() const { return InAppMessage ? InAppMessage->Order : 0; }
    bool HasLimitedTime() const;
    // The countdown's end; the device's UTC now without a countdown.
    DateTime EndTime() const;
    bool IsExpired() const;
    bool IsActivated() const { return !IsExpired(); }
    // A claim, an ad or a purchase of this event is under way.
    bool IsBusy() const { return busy; }

    void OnClaimRewards(const std::string& buttonId);
    void OnClaimRewardsWithAd(const std::string& buttonId);
    void OnPurchaseRewards(const std::string& buttonId);
    void OnClose(const std::string& buttonId);
    void OnInternalLink(const std::string& buttonId);

    // Counts one use against the message before the service confirms it.
    void UseInboxMessageEligibility(bool saveData);

private:
    explicit KinoaInAppMessageEventData(sdk::InAppMessagePtr message);
    // False (and logged) when the event may not grant: removed from the live list, or expired.
    bool MayGrant(const char* action) const;
    void Grant(const std::vector<Design::Item>& rewards) const;
    void TellRewards(const std::vector<Design::Item>& rewards, const char* plainNotice) const;
    void DeactivateIfUsedUp();
    const KinoaDUIButtonData* FindButton(const std::string& buttonId) const;
    Action Bound(void (KinoaInAppMessageEventData::*action)(const std::string&));

    std::map<std::string, void (KinoaInAppMessageEventData::*)(const std::string&)> _clickActionsMap;
    bool busy = false;
};

} // namespace InGameEvents
