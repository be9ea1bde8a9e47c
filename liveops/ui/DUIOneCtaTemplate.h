#pragma once

#include "liveops/DUIOneCtaTemplateData.h"
#include "liveops/ui/DynamicUIGroupLimitedTime.h"

#include <memory>
#include <string>

class DUIBadge;
class DUIBtn;
class DUICtaBtn;
class DUIImage;
class DUIText;
class ItemSprites;

// The one-button popup: header, upper text, fine print, up to three badges,
// the reward icons and one call-to-action; a close button only when the
// message has one.
class DUIOneCtaTemplate : public DynamicUIGroupLimitedTime {
public:
    using Data = DUIOneCtaTemplateData;

    engine::Weak<DUIText> _txtUpperText;
    engine::Weak<DUIText> _txtFinePrint;
    engine::Weak<DUIImage> _imgBgPopup;
    engine::Weak<DUIBadge> _pnlHeader;
    engine::Weak<DUIBadge> _pnlResourceBadge;
    engine::Weak<DUIBadge> _pnlPriceCutBadge;
    engine::Weak<DUICtaBtn> _btnCta;
    engine::Weak<DUIBtn> _btnClose;
    std::shared_ptr<const ItemSprites> _itemSprites;
    // Optional.
    std::string _rewardPrefab;
    engine::Weak<engine::GameObject> _rewardContainer;

    std::shared_ptr<Data> data() const { return std::dynamic_pointer_cast<Data>(_baseUIData); }

    void OnCtaClicked() { OnButton("cta_btn", true); }
    void OnCloseClicked() { OnButton("close_btn", false); }

protected:
    void Awake() override;
    bool HoldsOwnData() const override { return data() != nullptr; }
    std::vector<engine::Task<engine::Unit>> Fill() override;
    void CancelPictures() override;

private:
    void OnButton(const std::string& buttonId, bool clickAction);
};
