/*
 * Runs the popup that leads to the shop and lets the caller's OnHide go out only once per record.
 * A normal close runs it here, while going to the shop hands it to the shop call instead. Both
 * paths take it out of cachedData through TakeOnHide, so whichever comes first leaves nothing for
 * the other.
 */
#include "play/boosterui/UIGetMoreSkipAdTickets.h"

#include "engine/scene/GameObject.h"
#include "play/boosterui/BoosterUIHooks.h"
#include "shell/popups/PopupPanelScale.h"

void UIGetMoreSkipAdTickets::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto own = std::dynamic_pointer_cast<Data>(data)) cachedData = own;
    UIGroup::Show(std::move(data), std::move(onCompleted));
    if (engine::GameObject* panel = pnlPopup.Get()) PopupPanelScale::In(*panel, PopDuration, nullptr);
}

std::function<void()> UIGetMoreSkipAdTickets::TakeOnHide() {
    if (!cachedData) return nullptr;
    std::function<void()> onHide = std::move(cachedData->OnHide);
    // A moved-from std::function is valid but unspecified, so it is cleared to make sure the next
    // take finds it empty.
    cachedData->OnHide = nullptr;
    return onHide;
}

void UIGetMoreSkipAdTickets::Hide() {
    if (!IsOpen()) return;
    UIGroup::Hide();
    // Taken out first, so a second close from inside it cannot run it again.
    if (std::function<void()> onHide = TakeOnHide()) onHide();
}

void UIGetMoreSkipAdTickets::OnGoToShop() {
    BoosterUIHooks::AnalyticsParameters parameters;
    if (cachedData) parameters.emplace_back("screen", cachedData->OpenFrom);
    else parameters.emplace_back("screen", std::monostate{});
    if (cachedData && cachedData->GameMode) parameters.emplace_back("game_mode", *cachedData->GameMode);
    else parameters.emplace_back("game_mode", std::monostate{});
    BoosterUIHooks::CallLogEvent("skip_tapped_from_popup", parameters);

    // The shop runs it when it closes; this popup then closes without it.
    std::function<void()> onHide = TakeOnHide();
    BoosterUIHooks::CallShowShop(FocusItemId, std::move(onHide));
    UIGroup::Hide();
}
