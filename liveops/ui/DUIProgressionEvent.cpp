/*
 * Drives the popup of a goal with progress. Awake saves the designed texts and connects the
 * buttons, Fill writes the current numbers and switches between the open and the reached look, and
 * FillRewards lays the rewards out in one or two columns. The background is the only picture that
 * downloads. Claim, go and close meet in OnButton, where only claim goes on to a bound action.
 */
#include "liveops/ui/DUIProgressionEvent.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/ui/DUIImage.h"
#include "liveops/ui/DUIProgressionEventReward.h"
#include "shell/popups/PopupLayout.h"
#include "shop/ui/ShopTexts.h"


void DUIProgressionEvent::Awake() {
    // Saved before the first Fill writes over them; Fill needs these as the fallback for texts
    // left empty.
    if (engine::Text* title = _txtTitle.Get()) designedTitle = title->GetText();
    if (engine::Text* subTitle = _txtSubTitle.Get()) designedSubTitle = subTitle->GetText();
    if (engine::Button* claim = _btnClaim.Get()) PopupLayout::OnClick(*claim, *this, &DUIProgressionEvent::OnClaimClicked);
    if (engine::Button* go = _btnGo.Get()) PopupLayout::OnClick(*go, *this, &DUIProgressionEvent::OnGoClicked);
    if (engine::Button* close = _btnClose.Get()) PopupLayout::OnClick(*close, *this, &DUIProgressionEvent::OnCloseClicked);
}

void DUIProgressionEvent::CancelPictures() {
    if (DUIImage* background = _imgPopupBackground.Get()) background->CancelDownload();
}

bool DUIProgressionEvent::CountsDown() const {
    std::shared_ptr<Data> shown = data();
    // True while the goal is open: 3 of 5 counts down, 5 of 5 does not, and neither does data of
    // another type.
    return shown && shown->CurrentProgress < shown->GoalProgress;
}

std::vector<engine::Task<engine::Unit>> DUIProgressionEvent::Fill() {
    const Data& shown = *data();
    std::vector<engine::Task<engine::Unit>> pictures;
    // Texts the message leaves out keep the designed ones.
    if (engine::Text* title = _txtTitle.Get()) title->SetText(shown.Title.empty() ? designedTitle : shown.Title);
    if (engine::Text* subTitle = _txtSubTitle.Get())
        subTitle->SetText(shown.SubTitle.empty() ? designedSubTitle : shown.SubTitle);
    if (engine::Text* progress = _txtProgress.Get())
        progress->SetText(std::to_string(shown.CurrentProgress) + "/" + std::to_string(shown.GoalProgress));
    if (engine::Slider* slider = _sliderProgress.Get()) {
        // A goal of zero would divide by zero, so the bar stays empty then. Otherwise 3 of 5 gives
        // 0.6; the casts matter, as whole-number division would give 0.
        const float fraction = shown.GoalProgress > 0
                                   ? static_cast<float>(shown.CurrentProgress) / static_cast<float>(shown.GoalProgress)
                                   : 0.0f;
        // Set without notifying, so filling the popup does not look like the player moving the
        // slider.
        slider->SetValueWithoutNotify(fraction);
    }
    // The state from the message decides between the two looks, not the counters shown above. Each
    // part below is set in both directions, because the popup may have shown the other look
    // before.
    const bool reached = shown.EventState == 1;
    if (engine::Button* claim = _btnClaim.Get()) claim->GetGameObject().SetActive(reached);
    if (engine::Button* go = _btnGo.Get()) go->GetGameObject().SetActive(!reached);
    if (engine::Button* close = _btnClose.Get()) close->GetGameObject().SetActive(!reached);
    if (engine::GameObject* subTitle = _pnlSubTitle.Get()) subTitle->SetActive(!reached);
    if (engine::GameObject* congrats = _pnlCongrats.Get()) congrats->SetActive(reached);
    FillRewards(shown);
    if (DUIImage* background = _imgPopupBackground.Get()) {
        // Without this picture the background gets null and its SetData returns a finished task.
        auto image = shown.CustomImages.find("popup_bg_img");
        pictures.push_back(background->SetData(image != shown.CustomImages.end() ? &image->second : nullptr));
    }
    return pictures;
}

void DUIProgressionEvent::FillRewards(const Data& shown) {
    engine::GameObject* container = _rewardContainer.Get();
    // Emptied before the early return, so an event without rewards does not keep old rows.
    EmptyContainer(container);
    if (container == nullptr || shown.Rewards.empty()) return;
    const int count = static_cast<int>(shown.Rewards.size());
    // With the default limit of 4, four rewards stay in one column and a fifth opens the second.
    const int columns = count > _maxRewardsPerColumn ? 2 : 1;
    if (engine::GridLayoutGroup* grid = _rewardContainerLayoutGroup.Get()) grid->ConstraintCount = columns;
    // Rounds up, so an odd count gives the first column the extra row: 5 rewards in 2 columns make
    // (5 + 1) / 2 = 3. SetData below uses it to mark the end of a full column: with 6 rewards,
    // indexes 2 and 5.
    const int rowsPerColumn = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const Design::Item& reward = shown.Rewards[static_cast<size_t>(i)];
        if (auto* row = AddRow<DUIProgressionEventReward>(_rewardPrefab, *container))
            row->SetData(ShopTexts::ItemName(reward.Id), reward.Amount, (i + 1) % rowsPerColumn == 0);
    }
}

void DUIProgressionEvent::OnButton(const std::string& buttonId) {
    SendOnClickAnalyticsEvent(buttonId);
    // The claim's own notices follow; the popup is out of their way first.
    Hide();
    // Go and close have no binding: hiding is all they do.
    if (buttonId == "claim_btn") InvokeButtonClickEvent(buttonId);
}
