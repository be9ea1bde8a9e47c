/*
 * Drives the offer popup: Awake connects the two buttons, Fill spreads the message's elements over
 * the widgets by their ids, and clicks come back through OnButton. Fill returns the background's
 * download so that its caller can follow it, and CancelPictures stops that same download.
 */
#include "liveops/ui/DUIOffersPopup.h"

#include "engine/ui/Button.h"
#include "liveops/ui/DUICtaBtn.h"
#include "liveops/ui/DUIImage.h"
#include "liveops/ui/DUIRewardItem.h"
#include "liveops/ui/DUIText.h"
#include "shell/popups/PopupLayout.h"
#include "shop/ui/ShopTexts.h"


void DUIOffersPopup::Awake() {
    if (DUICtaBtn* cta = _btnCta.Get())
        if (engine::Button* button = cta->Button()) PopupLayout::OnClick(*button, *this, &DUIOffersPopup::OnCtaClicked);
    if (DUIBtn* close = _btnClose.Get())
        if (engine::Button* button = close->Button()) PopupLayout::OnClick(*button, *this, &DUIOffersPopup::OnCloseClicked);
}

void DUIOffersPopup::CancelPictures() {
    if (DUIImage* picture = _imgPopupBackground.Get()) picture->CancelDownload();
}

std::vector<engine::Task<engine::Unit>> DUIOffersPopup::Fill() {
    // Must run only while HoldsOwnData() is true, as the pointer is used unchecked. The reference
    // stays valid after the temporary pointer goes because _baseUIData still owns the data.
    const Data& shown = *data();
    std::vector<engine::Task<engine::Unit>> pictures;
    if (DUIText* time = _txtTimeRemaining.Get()) time->SetData(Element(shown.CustomTexts, "time_remaining_txt"));
    if (DUICtaBtn* cta = _btnCta.Get()) cta->SetData(Element(shown.CustomButtons, "cta_btn"));
    if (DUIBtn* close = _btnClose.Get()) close->SetData(Element(shown.CustomButtons, "close_btn"));
    engine::GameObject* container = _rewardContainer.Get();
    // Done before the reward conditions, so an offer that shows no rewards does not keep the rows
    // of the one before it.
    EmptyContainer(container);
    if (container != nullptr && !_rewardPrefab.empty() && shown.ShowRewards)
        for (const Design::Item& reward : shown.Rewards)
            if (auto* row = AddRow<DUIRewardItem>(_rewardPrefab, *container))
                row->SetData(ShopTexts::ItemName(reward.Id), reward.Amount, {});
    if (DUIImage* picture = _imgPopupBackground.Get())
        pictures.push_back(picture->SetData(Element(shown.CustomImages, "popup_img")));
    return pictures;
}

void DUIOffersPopup::OnButton(const std::string& buttonId) {
    // The click is reported before the action runs, since the action may close the popup.
    SendOnClickAnalyticsEvent(buttonId);
    // The bound action closes the popup (close, claim, purchase); a
    // call-to-action without one leaves it open.
    if (buttonId == "close_btn") CloseThroughBinding(buttonId);
    else InvokeButtonClickEvent(buttonId);
}
