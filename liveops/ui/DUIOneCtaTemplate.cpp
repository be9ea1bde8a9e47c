/*
 * Drives the one-button popup. Fill looks up each element by its id and hides the optional texts,
 * badges and close button that the message leaves out, so one layout serves many messages. The
 * background and badges may each start a download; Fill hands these back as tasks, and
 * CancelPictures has to cover the same widgets. A click is logged, reported and then acted on in
 * OnButton.
 */
#include "liveops/ui/DUIOneCtaTemplate.h"

#include "engine/ui/Button.h"
#include "liveops/ui/DUIBadge.h"
#include "liveops/ui/DUICtaBtn.h"
#include "liveops/ui/DUIImage.h"
#include "liveops/ui/DUIRewardItem.h"
#include "liveops/ui/DUIText.h"
#include "services/FirebaseManager.h"
#include "shell/popups/ItemSprites.h"
#include "shell/popups/PopupLayout.h"
#include "shop/ui/ShopTexts.h"


void DUIOneCtaTemplate::Awake() {
    if (DUICtaBtn* cta = _btnCta.Get())
        if (engine::Button* button = cta->Button()) PopupLayout::OnClick(*button, *this, &DUIOneCtaTemplate::OnCtaClicked);
    if (DUIBtn* close = _btnClose.Get())
        if (engine::Button* button = close->Button())
            PopupLayout::OnClick(*button, *this, &DUIOneCtaTemplate::OnCloseClicked);
}

void DUIOneCtaTemplate::CancelPictures() {
    if (DUIImage* picture = _imgBgPopup.Get()) picture->CancelDownload();
    // Must list each badge that Fill hands to SetData; one left out would keep downloading after
    // the others are cancelled.
    for (const auto& badge : {_pnlHeader, _pnlResourceBadge, _pnlPriceCutBadge})
        if (DUIBadge* shown = badge.Get()) shown->CancelDownload();
}

std::vector<engine::Task<engine::Unit>> DUIOneCtaTemplate::Fill() {
    // The data must be of this popup's own type here, as HoldsOwnData() checks; the pointer is not
    // tested again.
    const Data& shown = *data();
    std::vector<engine::Task<engine::Unit>> pictures;
    for (const auto& [widget, id] : {std::pair{_txtUpperText, "upper_txt"}, std::pair{_txtFinePrint, "fine_print_txt"}}) {
        DUIText* text = widget.Get();
        if (text == nullptr) continue;
        const auto* element = Element(shown.CustomTexts, id);
        // Set both ways on each fill, so a text hidden for one event comes back when the next one
        // has it.
        text->GetGameObject().SetActive(element != nullptr);
        text->SetData(element);
    }
    if (DUIText* time = _txtTimeRemaining.Get()) time->SetData(Element(shown.CustomTexts, "time_remaining_txt"));
    if (DUIBtn* close = _btnClose.Get()) {
        const auto* element = Element(shown.CustomButtons, "close_btn");
        // Without a "close_btn" element the popup offers no close button of its own.
        close->GetGameObject().SetActive(element != nullptr);
        close->SetData(element);
    }
    // Unlike the close button, the call-to-action is not hidden when its element is missing;
    // SetData then leaves it as it was.
    if (DUICtaBtn* cta = _btnCta.Get()) cta->SetData(Element(shown.CustomButtons, "cta_btn"));

    engine::GameObject* container = _rewardContainer.Get();
    EmptyContainer(container);
    // Rewards appear whenever the data lists them; there is no separate switch here as in the
    // offers popup.
    if (container != nullptr && !_rewardPrefab.empty())
        for (const Design::Item& reward : shown.Rewards)
            if (auto* row = AddRow<DUIRewardItem>(_rewardPrefab, *container))
                row->SetData(ShopTexts::ItemName(reward.Id), reward.Amount,
                             _itemSprites ? _itemSprites->GetSpriteById(static_cast<int>(reward.Id)) : engine::Sprite{});

    for (const auto& [widget, id] : {std::pair{_pnlHeader, "header_pnl_txt"}, std::pair{_pnlResourceBadge, "resource_badge_txt"},
                                     std::pair{_pnlPriceCutBadge, "price_cut_badge_txt"}}) {
        DUIBadge* badge = widget.Get();
        if (badge == nullptr) continue;
        const auto* element = Element(shown.CustomBadges, id);
        badge->GetGameObject().SetActive(element != nullptr);
        // A missing badge still adds a task, an already finished one, so it does not hold up
        // whoever waits for the list.
        pictures.push_back(badge->SetData(element));
    }
    if (DUIImage* picture = _imgBgPopup.Get()) pictures.push_back(picture->SetData(Element(shown.CustomImages, "popup_img")));
    return pictures;
}

void DUIOneCtaTemplate::OnButton(const std::string& buttonId, bool clickAction) {
    // The data guard covers only this log entry: with data of another type the click is still
    // reported and acted on below.
    if (std::shared_ptr<Data> shown = data())
        FirebaseManager::LogEvent("inapp_displayed", {{"inapp_name", shown->InAppName},
                                                      {"inapp_id", shown->InAppMessageId},
                                                      {"click_action", clickAction}});
    SendOnClickAnalyticsEvent(buttonId);
    // The flag is true for the call-to-action and false for close. It goes into the log entry and
    // also picks the route, so a new button needs the value that fits both.
    if (clickAction) InvokeButtonClickEvent(buttonId);
    else CloseThroughBinding(buttonId);
}
