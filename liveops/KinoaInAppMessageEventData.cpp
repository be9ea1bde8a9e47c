/*
 * Turns a delivered message into popup button actions and carries them out. Each new message
 * rebuilds the visual data and binds every supported button to a handler through weak references.
 * The three granting handlers first pass MayGrant, then differ in when the use is counted: a plain
 * claim waits for the service's verdict, while an ad or a purchase grants first-hand and records
 * the use as a debt that the service settles later. Rewards are read from the message by button id
 * and end in the saved user record.
 */
#include "liveops/KinoaInAppMessageEventData.h"

#include "engine/core/Log.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "liveops/DUIData.h"
#include "liveops/DUIElementId.h"
#include "liveops/InGameEventUtils.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaDUIButtonData.h"
#include "liveops/KinoaIntegration.h"
#include "services/DarvostServices.h"
#include "services/FirebaseManager.h"
#include "services/IRvController.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/ui/UIManager.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseHandler.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIShop.h"

#include <algorithm>
#include <any>
#include <cctype>

namespace InGameEvents {
namespace {
constexpr const char* Tag = "[KinoaInAppMessageEventData] ";
using Darvost::Services::AppLovinManager;

// The player's language for the event notices; the English text when it has none.
std::string Localized(const std::string& english) {
    // Pairs each notice constant with its text key; the English text itself is what gets compared.
    // A text that is not in the table, such as a purchase notice, goes to ShopTexts::Notice
    // instead.
    static const std::pair<const char*, const char*> keys[] = {
        {KinoaInAppMessageEventData::ClaimedReward, "txtEventClaimedReward"},
        {KinoaInAppMessageEventData::CheckConnection, "txtEventCheckConnection"},
        {KinoaInAppMessageEventData::RequestClaimFailed, "txtEventRequestClaimFailed"},
        {KinoaInAppMessageEventData::AdNotAvailable, "txtEventAdNotAvailable"},
        {KinoaInAppMessageEventData::SubscriptionNotSupported, "txtEventSubscriptionNotSupported"},
        {KinoaInAppMessageEventData::TimeNotUpToDate, "txtEventTimeNotUpToDate"},
    };
    for (const auto& [text, key] : keys)
        if (english == text) return ShopTexts::Get(key, english);
    return ShopTexts::Notice(english);
}

void ShowLoading(float timeOut) {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    auto data = std::make_shared<UILoading::Data>();
    data->TimeOut = timeOut;
    ui->ShowUIGroupOverlay<UILoading>(data);
}

void HideLoading() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUIGroup<UILoading>();
}

void Notify(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    auto data = std::make_shared<UINotifyPopup::Data>();
    data->Text = Localized(text);
    ui->ShowUIGroupOverlay<UINotifyPopup>(data);
}

// Undoes the block set before a purchase. It must run after both success and failure, and leaves
// the block in place for a player whose ads are disabled.
void AllowAppOpenUnlessAdsDisabled() {
    if (!IAPDataManager::IsDisableAds()) AppLovinManager::AllowAppOpenAd(true);
}

bool AnyRewardedAdReady() {
    DarvostServices* hub = DarvostServices::Instance();
    return hub != nullptr && hub->RvController != nullptr && hub->RvController->IsAnyUnitReady();
}

// The unsigned char parameter keeps non-ASCII bytes from reaching tolower as negative values,
// which is undefined.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

// Built in two steps because the bindings use weak_from_this, which is still empty inside the
// constructor. The message can only be applied once a shared_ptr owns the event. A null message is
// logged and gives an event without message or visual data.
std::shared_ptr<KinoaInAppMessageEventData> KinoaInAppMessageEventData::Create(sdk::InAppMessagePtr message) {
    std::shared_ptr<KinoaInAppMessageEventData> event(new KinoaInAppMessageEventData(message));
    event->UpdateInAppMessage(std::move(message));
    return event;
}

KinoaInAppMessageEventData::KinoaInAppMessageEventData(sdk::InAppMessagePtr) {
    // Keys are matched exactly, including case, against the ClickActionType of the message's
    // buttons.
    _clickActionsMap = {{"CollectResource", &KinoaInAppMessageEventData::OnClaimRewards},
                        {"ShowAd", &KinoaInAppMessageEventData::OnClaimRewardsWithAd},
                        {"Billing", &KinoaInAppMessageEventData::OnPurchaseRewards},
                        {"Close", &KinoaInAppMessageEventData::OnClose},
                        {"DeepLinkClick", &KinoaInAppMessageEventData::OnInternalLink}};
}

KinoaInAppMessageEventData::Action KinoaInAppMessageEventData::Bound(void (KinoaInAppMessageEventData::*action)(const std::string&)) {
    // Weak: a popup may hold the bindings after the event has gone.
    std::weak_ptr<KinoaInAppMessageEventData> weak = weak_from_this();
    // The locked pointer keeps the event alive until the handler returns, even if the handler
    // removes it from the live list.
    return [weak, action](const std::string& buttonId) {
        if (auto event = weak.lock()) ((*event).*action)(buttonId);
    };
}

// A null message is refused and the previous one stays in force. Otherwise the message, the visual
// data and the bindings are replaced in that order, as each is derived from the one before.
void KinoaInAppMessageEventData::UpdateInAppMessage(sdk::InAppMessagePtr message) {
    if (!message) {
        engine::Log::Error("[InAppMessageEventData] UpdateInAppMessage: message is null");
        return;
    }
    InAppMessage = std::move(message);
    if (EventVisualData) EventVisualData->UpdateVisualData(*InAppMessage);
    else EventVisualData = std::make_unique<KinoaInAppMessageVisualData>(*InAppMessage);
    const sdk::InAppMessageExtraField* resume = InAppMessage->FindExtra("show_pop_up_on_app_resume");
    // Worked out afresh for each message: a newer one without the field, or with a value other
    // than "1", turns the flag off again.
    ShowPopupOnFocus = resume != nullptr && resume->Value == "1";
    const auto& data = EventVisualData->DUIData;
    if (!data) return;
    std::map<std::string, IDynamicUIGroupData::ButtonClickCallback> bindings;
    // Entered before the custom buttons so that one with the same id can replace it. If that
    // custom button has an unsupported action type, the loop skips it and the built-in claim
    // stays.
    bindings[std::string(DUIElementId::ClaimButton)] = Bound(&KinoaInAppMessageEventData::OnClaimRewards);
    for (const auto& [elementId, button] : data->GetCustomButtons()) {
        auto it = _clickActionsMap.find(button.ClickActionType);
        if (it == _clickActionsMap.end()) {
            engine::Log::Error(std::string(Tag) + "Unsupported action type: " + button.ClickActionType);
            continue;
        }
        // A custom "claim_btn" takes its own action over the built-in claim.
        bindings[elementId] = Bound(it->second);
    }
    data->SetButtonClickCallbacks(std::move(bindings));
}

// A countdown that is present but not visible does not limit the event, so IsExpired stays false
// even after its end timestamp.
bool KinoaInAppMessageEventData::HasLimitedTime() const {
    return InAppMessage && InAppMessage->CountdownTimer && InAppMessage->CountdownTimer->IsVisible;
}

DateTime KinoaInAppMessageEventData::EndTime() const {
    if (InAppMessage && InAppMessage->CountdownTimer)
        return TimeUtils::ToDateTimeFromUnixTimestamp(InAppMessage->CountdownTimer->EndTimestamp);
    return DeviceClock::UtcNow();
}

bool KinoaInAppMessageEventData::IsExpired() const {
    // The end moment itself counts as expired: with an end of 12:00:00, at 11:59:59 one second is
    // left and the event is live, at 12:00:00 zero is left and it is over. The fallback in EndTime
    // is not reached from here, because HasLimitedTime already requires a countdown.
    return HasLimitedTime() && (EndTime() - DateTimeManager::Now()).TotalSeconds() <= 0;
}

// Callers may dereference InAppMessage once this returns true. A busy event is refused without a
// log entry, as that is just a repeated tap. Without a manager the event cannot be looked up and
// does not count as removed.
bool KinoaInAppMessageEventData::MayGrant(const char* action) const {
    if (busy) return false;
    const InGameEventsManager* manager = InGameEventsManager::Instance();
    const bool removed = manager != nullptr && !manager->IsLive(*this);
    if (removed || IsExpired() || !InAppMessage) {
        engine::Log::Warning(std::string(Tag) + action + ": the event " + Id() + (removed ? " is no longer live" : " has ended"));
        return false;
    }
    return true;
}

// Adds everything before the single save, so the rewards of one button reach the record together.
// It checks nothing itself; the caller must have settled that the grant is allowed.
void KinoaInAppMessageEventData::Grant(const std::vector<Design::Item>& rewards) const {
    auto& record = TilvaroUserData::Instance();
    for (const auto& item : rewards) record.SecuredData.AddItem(item, 0);
    record.Save();
}

// The event popup is hidden first, then the player sees either the reward list or the plain
// notice, not both.
void KinoaInAppMessageEventData::TellRewards(const std::vector<Design::Item>& rewards, const char* plainNotice) const {
    if (EventVisualData) EventVisualData->Hide();
    UIManager* ui = UIManager::Instance();
    if (InAppMessage && InGameEventUtils::NeedShowRewardsDetail(*InAppMessage) && ui != nullptr) {
        auto data = std::make_shared<UIShowRewards::Data>();
        data->Items = rewards;
        ui->ShowUIGroupOverlay<UIShowRewards>(data);
    } else {
        Notify(plainNotice);
    }
}

// Judges by the message's current eligibility, so call it after that count or the debt has been
// changed.
void KinoaInAppMessageEventData::DeactivateIfUsedUp() {
    if (!InAppMessage || !InGameEventUtils::IsInAppMessageOutOfEligibility(*InAppMessage)) return;
    if (InGameEventsManager* manager = InGameEventsManager::Instance()) manager->DeactiveEvent(Id());
}

// Asks the service to take one use and grants only when the answer says it was processed. The
// event is busy from the request until the answer, which blocks the other granting actions
// meanwhile.
void KinoaInAppMessageEventData::OnClaimRewards(const std::string& buttonId) {
    if (!MayGrant("OnClaimRewards")) return;
    busy = true;
    ShowLoading(0);
    // The strong reference keeps the event alive until the answer, so a use already taken by the
    // service is still granted if the event leaves the live list. The message is held separately
    // because UpdateInAppMessage may swap the event's own one during the wait.
    auto self = shared_from_this();
    sdk::InAppMessagePtr message = InAppMessage;
    KinoaIntegration::Instance().UseInboxMessageEligibilityAsync(message).Then(
        [self, message, buttonId](const engine::Task<KinoaIntegration::EligibilityUse>& task) {
            self->busy = false;
            HideLoading();
            const bool answered = task.Succeeded();
            if (answered && task.Result().Processed) {
                const auto rewards = InGameEventUtils::GetItemRewards(*message, buttonId);
                // Granted and saved before anything is shown or reported.
                self->Grant(rewards);
                self->TellRewards(rewards, ClaimedReward);
                KinoaIntegration::Instance().SendCollectedResourceEvent(*message);
                self->DeactivateIfUsedUp();
                return;
            }
            // Only a connection error asks the player to check the network; other refusals and
            // failures get the general notice.
            const bool connection = answered && task.Result().Status == sdk::KinoaSdk::ResponseStatus::ConnectionError;
            Notify(connection ? CheckConnection : RequestClaimFailed);
            // The service refused because the uses are spent: the event can never be claimed again.
            if (answered && task.Result().Status == sdk::KinoaSdk::ResponseStatus::Success) self->DeactivateIfUsedUp();
        });
}

// Unlike the plain claim, this does not wait for the service after the ad: the use is recorded as
// a debt and the rewards follow at once. That is why the eligibility is checked before the ad is
// offered.
void KinoaInAppMessageEventData::OnClaimRewardsWithAd(const std::string& buttonId) {
    if (!MayGrant("OnClaimRewardsWithAd")) return;
    if (InGameEventUtils::IsInAppMessageOutOfEligibility(*InAppMessage)) {
        Notify(RequestClaimFailed);
        DeactivateIfUsedUp();
        return;
    }
    if (!AnyRewardedAdReady()) {
        Notify(AdNotAvailable);
        return;
    }
    ShowLoading(3);
    std::weak_ptr<KinoaInAppMessageEventData> weak = weak_from_this();
    // Held so that the rewards come from the message whose button was tapped, even if a newer one
    // arrives during the ad.
    sdk::InAppMessagePtr message = InAppMessage;
    AppLovinManager::ShowRewardedAd([weak, message, buttonId] {
        HideLoading();
        auto self = weak.lock();
        if (!self) return;
        // Called without a save because Grant saves the record right after, which puts the debt
        // and the rewards on disk together.
        self->UseInboxMessageEligibility(false);
        const auto rewards = InGameEventUtils::GetItemRewards(*message, buttonId);
        self->Grant(rewards);
        KinoaIntegration::Instance().SendCollectedResourceEvent(*message);
        self->TellRewards(rewards, ClaimedReward);
    });
}

// Runs the checks that can refuse a purchase first, while nothing has to be undone. Then it blocks
// further actions, notes the purchase on disk and asks the store. From the moment busy is set,
// each way out has to clear it, hide the loading overlay and restore app-open ads.
void KinoaInAppMessageEventData::OnPurchaseRewards(const std::string& buttonId) {
    if (!MayGrant("OnPurchaseRewards")) return;
    const KinoaDUIButtonData* found = FindButton(buttonId);
    if (found == nullptr) {
        engine::Log::Error(std::string(Tag) + "OnPurchaseRewards: Button config not found for buttonId: " + buttonId);
        return;
    }
    const KinoaDUIButtonData& button = *found;
    // A discount product, when the button has one, takes the place of the regular product.
    const std::string productId = !button.StoreDiscountProductId().empty() ? button.StoreDiscountProductId() : button.StoreProductId();
    if (productId.empty()) {
        engine::Log::Error(std::string(Tag) + "OnPurchaseRewards: ProductId is null or empty");
        return;
    }
    if (button.StoreProductType == sdk::StoreSdk::ProductType::Subscription) {
        engine::Log::Error(std::string(Tag) + "OnPurchaseRewards: Subscription is not supported yet");
        Notify(SubscriptionNotSupported);
        return;
    }
    if (InGameEventUtils::IsInAppMessageOutOfEligibility(*InAppMessage)) {
        Notify(RequestClaimFailed);
        DeactivateIfUsedUp();
        return;
    }
    // Fixed once, before the store is asked: the same list is noted, granted, shown and broadcast,
    // whatever message arrives in between.
    const auto rewards = InGameEventUtils::GetItemRewards(*InAppMessage, buttonId);
    // One item that depends on time is enough to require a usable clock; purchases without such
    // items go ahead without it.
    const bool timed = std::any_of(rewards.begin(), rewards.end(),
                                   [](const Design::Item& item) { return Design::ItemIdUtils::IsRequiredTime(item.Id); });
    if (timed && !DateTimeManager::ReadyToUse()) {
        engine::Log::Error(std::string(Tag) + "OnPurchaseRewards: Time is not up to date");
        Notify(TimeNotUpToDate);
        return;
    }
    IAPManager* store = IAPManager::Instance();
    busy = true;
    ShowLoading(0);
    AppLovinManager::AllowAppOpenAd(false);
    auto self = shared_from_this();
    // Copied because button refers into the popup data, which a newer message replaces while the
    // store is working.
    const std::string adjustToken = button.PurchaseAdjustToken;
    // The common clean-up for a missing store, an unsaved note and a failure reported by the
    // store. It drops the note so that a purchase that did not happen is not granted at the next
    // launch. It only logs the reason; a caller that wants the player told must notify as well.
    auto failed = [self, productId](const std::string& reason) {
        self->busy = false;
        PurchaseHandler::ForgetEventPurchase(productId);
        engine::Log::Error(PurchaseHandler::PurchaseFailedPrefix + reason);
        HideLoading();
        AllowAppOpenUnlessAdsDisabled();
        FirebaseManager::LogCrashlytics("failed_purchase_item: " + productId);
    };
    if (store == nullptr) {
        failed(IAPManager::NotReady);
        return;
    }
    // Noted before the store is asked, so a launch cut off before the grant still grants on the next one.
    if (!PurchaseHandler::NoteEventPurchase(productId, rewards)) {
        failed(PurchaseHandler::PurchaseNotSaved);
        Notify(PurchaseHandler::PurchaseNotSaved);
        return;
    }
    store->PurchaseProductUntilGranted(
        productId,
        [self, productId, rewards, adjustToken](const sdk::StoreSdk::Product& product, IAPManager::Settle settle) {
            self->busy = false;
            PurchaseHandler::LogPurchaseIap(productId, product, adjustToken);
            HideLoading();
            AllowAppOpenUnlessAdsDisabled();
            // The store hears of the purchase only once the grant is on disk.
            if (!PurchaseHandler::GrantEventPurchase(product, rewards, settle)) {
                Notify(PurchaseHandler::PurchaseNotSaved);
                return;
            }
            self->UseInboxMessageEligibility(false);
            self->TellRewards(rewards, PurchaseHandler::PurchaseSuccessful);
            IAPDataManager::UpdateAfterPurchase();
            // The payload is a std::vector<Design::Item>; listeners must any_cast to exactly that
            // type.
            if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent("ON_ITEM_PURCHASED", std::any(rewards));
            FirebaseManager::LogCrashlytics("complete_purchase_item: " + productId);
        },
        failed);
}

// The result points into the popup data, so it must not be kept across UpdateInAppMessage. Null
// covers both an event without popup data and an unknown id.
const KinoaDUIButtonData* KinoaInAppMessageEventData::FindButton(const std::string& buttonId) const {
    if (!EventVisualData || !EventVisualData->DUIData) return nullptr;
    const auto& buttons = EventVisualData->DUIData->GetCustomButtons();
    auto it = buttons.find(buttonId);
    return it != buttons.end() ? &it->second : nullptr;
}

// Does not ask MayGrant, so the popup of an expired or busy event can still be closed.
void KinoaInAppMessageEventData::OnClose(const std::string&) {
    if (EventVisualData) EventVisualData->Hide();
}

void KinoaInAppMessageEventData::OnInternalLink(const std::string& buttonId) {
    if (EventVisualData) EventVisualData->Hide();
    // Looking the button up after hiding works because Hide closes the popup group but leaves the
    // popup data in place.
    const KinoaDUIButtonData* button = FindButton(buttonId);
    if (button == nullptr) {
        engine::Log::Error(std::string(Tag) + "OnInternalLink: Button config not found for buttonId: " + buttonId);
        return;
    }
    // Makes the match ignore case: "Shop" and "SHOP" both open the shop. A link that matches no
    // branch only closes the popup.
    const std::string link = Lower(button->Link);
    if (link == "shop") {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIGroupOverlay<UIShop>(std::make_shared<UIShop::Data>());
    } else if (link == "mainmenu") {
        if (NavigationController* navigation = NavigationController::Instance()) navigation->LoadToMainMenu();
    } else if (link == "levelmap") {
        if (NavigationController* navigation = NavigationController::Instance()) navigation->LoadToLevelMap();
    } else if (link == "classicgameplay") {
        engine::Log::Error("Classic gameplay is not supported yet");
    } else if (link == "journeygameplay") {
        engine::Log::Error("Journey gameplay is not supported yet");
    }
}

// Records a debt of one use first and cancels it only when the service answers with Success. From
// a debt of 0, the call makes it 1; Success brings it back to 0, while a connection error leaves
// it at 1. The use is thus remembered even if the request does not get through. With saveData
// false, the caller is responsible for the save.
void KinoaInAppMessageEventData::UseInboxMessageEligibility(bool saveData) {
    if (!InAppMessage) return;
    auto& record = TilvaroUserData::Instance();
    const std::string uuid = InAppMessage->Uuid;
    record.KinoaInAppMessageDataCache.AddInboxMessageEligibilityDebt(uuid, 1);
    DeactivateIfUsedUp();
    // The callback captures only the uuid, so it settles the right debt even if the event has gone
    // or holds another message by then.
    KinoaIntegration::Instance().UseInboxMessageEligibilityAsync(
        InAppMessage, [uuid](bool, sdk::KinoaSdk::ResponseStatus status) {
            // Saved with the next save of the record.
            if (status == sdk::KinoaSdk::ResponseStatus::Success)
                TilvaroUserData::Instance().KinoaInAppMessageDataCache.ReduceInboxMessageEligibilityDebt(uuid, 1);
        });
    if (saveData) record.Save();
}

} // namespace InGameEvents
