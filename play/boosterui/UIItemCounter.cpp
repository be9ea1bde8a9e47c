/*
 * Writes the player's current coin or ticket balance into a text whenever UpdateUI is called; the
 * counter does not follow later changes by itself.
 */
#include "play/boosterui/UIItemCounter.h"

#include "engine/ui/Text.h"
#include "foundation/userdata/TilvaroUserData.h"

#include <string>

void UIItemCounter::UpdateUI() {
    engine::Text* text = txtAmount.Get();
    if (text == nullptr) return;
    const SecuredData& owned = TilvaroUserData::Instance().SecuredData;
    switch (itemId) {
    case Design::ItemId::Coin: text->SetText(std::to_string(owned.GetCoin())); break;
    case Design::ItemId::SkipAdTicket: text->SetText(std::to_string(owned.GetSkipAdTickets())); break;
    default: break;
    }
}
