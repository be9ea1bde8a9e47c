/*
 * Shows either the ad sign or the ticket sign, depending on whether the player holds tickets. The
 * resource listener exists only between OnEnable and OnDisable, and its id is kept for the
 * removal.
 */
#include "play/boosterui/UIAdsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"

#include <string>

void UIAdsButton::UpdateUI() {
    const int tickets = TilvaroUserData::Instance().SecuredData.GetSkipAdTickets();
    const bool withTickets = tickets > 0;
    if (engine::GameObject* ads = pnlAds.Get()) ads->SetActive(!withTickets);
    if (engine::GameObject* ticket = pnlSkipTicket.Get()) ticket->SetActive(withTickets);
    // With no tickets the old number stays in the text, unseen because its panel is inactive.
    if (withTickets)
        if (engine::Text* count = txtTicketCount.Get()) count->SetText(std::to_string(tickets));
}

void UIAdsButton::OnEnable() {
    engine::Weak<UIAdsButton> self(this);
    ticketsListener = UserDataHelper::OnResourcesItemChanged.Add([self](Design::ItemId itemId, int32_t) {
        if (itemId != Design::ItemId::SkipAdTicket) return;
        if (UIAdsButton* badge = self.Get()) badge->UpdateUI();
    });
    // Tickets may have changed while no listener was attached, so the badge is redrawn at once.
    UpdateUI();
}

void UIAdsButton::OnDisable() {
    UserDataHelper::OnResourcesItemChanged.Remove(ticketsListener);
    ticketsListener = 0;
}
