#pragma once

#include "liveops/DUIProgressionEventData.h"
#include "liveops/ui/DynamicUIGroupLimitedTime.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GridLayoutGroup;
class Slider;
class Text;
} // namespace engine

class DUIImage;

// The popup of a goal with progress: title, progress bar, the rewards in one or
// two columns, and go and close while the goal is open, claim once it is reached.
class DUIProgressionEvent : public DynamicUIGroupLimitedTime {
public:
    using Data = DUIProgressionEventData;

    engine::Weak<engine::Text> _txtTitle;
    engine::Weak<engine::Text> _txtSubTitle;
    engine::Weak<engine::Text> _txtProgress;
    engine::Weak<DUIImage> _imgPopupBackground;
    engine::Weak<engine::Slider> _sliderProgress;
    engine::Weak<engine::Button> _btnClaim;
    engine::Weak<engine::Button> _btnGo;
    engine::Weak<engine::Button> _btnClose;
    engine::Weak<engine::GameObject> _pnlCongrats;
    engine::Weak<engine::GameObject> _pnlSubTitle;
    std::string _rewardPrefab;
    engine::Weak<engine::GameObject> _rewardContainer;
    engine::Weak<engine::GridLayoutGroup> _rewardContainerLayoutGroup;
    int _maxRewardsPerColumn = 4;

    // None when the shown data is not progression data.
    std::shared_ptr<Data> data() const { return std::dynamic_pointer_cast<Data>(_baseUIData); }

    void OnClaimClicked() { OnButton("claim_btn"); }
    void OnGoClicked() { OnButton("cta_btn"); }
    void OnCloseClicked() { OnButton("close_btn"); }

protected:
    void Awake() override;
    bool HoldsOwnData() const override { return data() != nullptr; }
    std::vector<engine::Task<engine::Unit>> Fill() override;
    void CancelPictures() override;
    bool CountsDown() const override;

private:
    void OnButton(const std::string& buttonId);
    void FillRewards(const Data& shown);

    std::string designedTitle;
    std::string designedSubTitle;
};
