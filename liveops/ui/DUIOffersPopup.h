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
    // Optional.
    std::string _rewardPrefab;
    engine::Weak<engine::GameObject> _rewardContainer;

    std::shared_ptr<Data> data() const { return std::dynamic_pointer_cast<Data>(_baseUIData); }

    void OnCtaClicked() { OnButton("cta_btn"); }
    void OnCloseClicked() { OnButton("close_btn"); }

protected:
    void Awake() override;
    bool HoldsOwnData() const override { return data() != nullptr; }
    std::vector<engine::Task<engine::Unit>> Fill() override;
    void CancelPictures() override;

private:
    void OnButton(const std::string& buttonId);
};
