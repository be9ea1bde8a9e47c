#pragma once

#include "liveops/DUIOffersPopupData.h"
#include "liveops/ui/DynamicUIGroupLimitedTime.h"

#include <memory>
#include <string>

class DUIBtn;
class DUICtaBtn;
class DUIImage;

// The popup of an offer: its picture, the time left, the rewards when the
// message asks for them, and one call-to-action beside the close button.
class DUIOffersPopup : public DynamicUIGroupLimitedTime {
public:
    using Data = DUIOffersPopupData;

    engine::Weak<DUIImage> _imgPopupBackground;
    engine::Weak<DUICtaBtn> _btnCta;
    engine::Weak<DUIBtn> _btnClose;
    engine::Weak<engine::GameObject> _pnlPopup;
    // Optional.
    std::string _rewardPrefab;
    engine::Weak<engine::GameObject> _rewardContainer;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    std::shared_ptr<Data> data() const { return std::dynamic_pointer_cast<Data>(_baseUIData); }

    void OnCtaClicked() { OnButton("cta_btn"); }
    void OnCloseClicked() { OnButton("close_btn"); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnButton(const std::string& buttonId);
};
