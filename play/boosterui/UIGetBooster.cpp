/*
 * Fills and runs the popup that offers a booster for an ad, for tickets or through a bundle. Show
 * keeps the caller's record in cachedData, and the ad and ticket handlers later take their
 * callbacks from it. A handler runs its callback first and then closes the popup. When the tickets
 * fall short, the popup stays open instead, a second one opens over it, and the closing of that
 * one refreshes the counters here.
 */
#include "play/boosterui/UIGetBooster.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/SkillButtonIdUtils.h"
#include "play/boosterui/BoosterPopupNames.h"
#include "play/boosterui/UIButtonByBooster.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/boosterui/UIItemCounter.h"
#include "shell/popups/PopupPanelScale.h"
#include "shell/theme/ThemeManager.h"
#include "shell/ui/UIManager.h"
#include "shell/localization/LocalizationExtentions.h"

#include <cctype>

namespace {

// The holder's own default when there is no holder.
constexpr int DefaultTicketsPerBooster = 1;

// Read afresh for the price label and again for the check at payment, so both follow the current
// config.
int TicketsPerBooster() {
    const GameConfigController* config = GameConfigController::Instance();
    return config ? config->SkipAdTicketsPerBooster : DefaultTicketsPerBooster;
}

// The cast matters: toupper accepts only unsigned char values and EOF, and a plain char above 127
// may be negative.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetActive(engine::Weak<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(active);
}

} // namespace

// The plural has a localization key of its own, so a translation can reword the whole phrase
// instead of adding a letter.
std::string UIGetBooster::TicketText(int ticketsPerBooster) {
    return ticketsPerBooster > 1 ? Corvend::LocalizationExtentions::TextOr("txtTicketsMany", "{0} TICKETS", std::to_string(ticketsPerBooster))
                                 : Corvend::LocalizationExtentions::TextOr("txtTicketsOne", "{0} TICKET", std::to_string(ticketsPerBooster));
}

void UIGetBooster::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    // A record of another type, or none, leaves cachedData and the title, icon and offer as they
    // were; the price, amount and counters below are still filled.
    if (auto own = std::dynamic_pointer_cast<Data>(data)) {
        cachedData = own;
        // One name serves as the suffix of the text key, as the fallback title and as the sprite
        // tag, so changing it affects all three.
        const std::string name = SkillButtonIdUtils::GetSkillName(own->SkillID);
        // The name as the player's language has it ("txtBoosterHammer" and so on).
        if (engine::Text* title = txtTitle.Get()) title->SetText(Upper(Corvend::LocalizationExtentions::TextOr("txtBooster" + name, name)));
        if (engine::Image* icon = imgBoosterIcon.Get())
            if (Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance())
                icon->SetSprite(themes->GetBlockSpriteWithTag(name));

        bool offerShown = false;
        UIButtonByBooster* offer = btnByBooster.Get();
        const float roll = OfferRoll ? OfferRoll() : engine::Random::Shared().Value();
        // A high roll only lets the bundle try: Show may still return false, and then the ticket
        // button stays. A roll of exactly 0.5 does not try it.
        if (offer != nullptr && roll > 0.5f) offerShown = offer->Show(own->SkillID, BoosterPopupNames::ScreenId(own->SkillID));
        if (!offerShown) {
            if (offer != nullptr) offer->Hide();
            SetActive(btnGetByTicket, true);
        } else {
            // Both branches set the ticket button, since an earlier show of the same popup may
            // have left it in the other state.
            SetActive(btnGetByTicket, false);
        }
    }
    if (engine::Text* tickets = txtSkipAdTicketRequired.Get()) tickets->SetText(TicketText(TicketsPerBooster()));
    if (engine::Text* amount = txtBoosterAmount.Get()) amount->SetText(BoosterAmountText);
    RefreshCounters();
    // This moves data away, so whatever reads the record has to come before it.
    UIGroup::Show(std::move(data), std::move(onCompleted));
    if (engine::GameObject* panel = pnlPopup.Get()) PopupPanelScale::In(*panel, PopDuration, nullptr);
}

void UIGetBooster::RefreshCounters() {
    for (engine::Weak<UIItemCounter>& counter : itemCounters)
        if (UIItemCounter* c = counter.Get()) c->UpdateUI();
}

void UIGetBooster::OnWatchAds() {
    // Held for the call: the ad path may open this popup again with a new record.
    std::shared_ptr<Data> shown = cachedData;
    if (shown && shown->OnWatchAds) shown->OnWatchAds();
    Hide();
}

void UIGetBooster::OnUseTicket() {
    std::shared_ptr<Data> shown = cachedData;
    if (!shown) {
        engine::Log::Warning("[UIGetBooster] OnUseTicket: no booster was shown");
        Hide();
        return;
    }
    const int needed = TicketsPerBooster();
    // The exact price is enough: with a price of 2, a balance of 2 goes on to the callback and a
    // balance of 1 opens the other popup.
    if (TilvaroUserData::Instance().SecuredData.GetSkipAdTickets() < needed) {
        auto more = std::make_shared<UIGetMoreSkipAdTickets::Data>();
        more->OpenFrom = BoosterPopupNames::ScreenId(shown->SkillID);
        more->GameMode = BoosterPopupNames::TrackingGameMode();
        // The record given to the other popup may outlive this one, so its callback holds a weak
        // reference and does nothing once this popup is gone.
        engine::Weak<UIGetBooster> self(this);
        more->OnHide = [self] {
            if (UIGetBooster* popup = self.Get()) popup->RefreshCounters();
        };
        if (UIManager* manager = UIManager::Instance()) manager->ShowUIGroupOverlay<UIGetMoreSkipAdTickets>(more);
        else engine::Log::Error("[UIGetBooster] OnUseTicket: no UIManager for the more-tickets popup");
        return;
    }
    if (shown->OnUseTicket) shown->OnUseTicket();
    Hide();
}

void UIGetBooster::OnBuyBoosterSuccessful() { Hide(); }
