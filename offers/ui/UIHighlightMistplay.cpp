/*
 * Spotlights the loyalty meter's sticker. Show closes the meter, sets its corner, schedules its
 * return and shrinks the ring, and the hide button stays locked until that shrink ends. Hide runs
 * the caller's OnHide before closing the group.
 */
#include "offers/ui/UIHighlightMistplay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/offers/MistplaySdk.h"

void UIHighlightMistplay::Awake() {
    engine::Weak<UIHighlightMistplay> self = this;
    if (engine::Button* hide = _btnHide.Get())
        hide->OnClick.Add([self] {
            if (UIHighlightMistplay* highlight = self.Get()) highlight->Hide();
        });
}

void UIHighlightMistplay::Place() {
    engine::GameObject* parent = _parent.Get();
    if (parent == nullptr) return;
    const engine::Vector2 size = parent->GetTransform().Size();
    // Offsets are fractions of the parent, so they follow its size: a 1000 x 2000 parent gives
    // (80, -74). With a 200-wide ring the card below lands at x = 80 + 0.6 * 200 = 200.
    const engine::Vector2 at{0.08f * size.x, -0.037f * size.y};
    for (const engine::Weak<engine::GameObject>& part : {_highlight, _loadingIcon})
        if (engine::GameObject* object = part.Get()) object->GetTransform().SetAnchoredPosition(at);
    if (engine::Text* collect = _txtCollect.Get()) {
        const float width = _highlight ? _highlight.Get()->GetTransform().Size().x : 0;
        engine::Transform* card = collect->GetGameObject().Parent() ? &collect->GetGameObject().Parent()->GetTransform() : nullptr;
        if (card != nullptr) card->SetAnchoredPosition({at.x + 0.6f * width, at.y});
    }
}

void UIHighlightMistplay::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto own = std::dynamic_pointer_cast<Data>(data)) onHide = own->OnHide;
    sdk::MistplaySdk& meter = sdk::SdkRegistry::Mistplay();
    meter.Close();
    meter.SetStickerPosition(StickerX, StickerY);
    GetRuntime().GetScheduler().After(ShowMeterDelay, [] { sdk::SdkRegistry::Mistplay().Show(); });
    Place();

    if (engine::Button* hide = _btnHide.Get()) hide->SetInteractable(false);
    engine::Weak<UIHighlightMistplay> self = this;
    // Runs on completion and on kill alike, since a ring tween killed midway would otherwise leave
    // the hide button locked and the spotlight impossible to tap away.
    auto settled = [self] {
        if (UIHighlightMistplay* highlight = self.Get())
            if (engine::Button* hide = highlight->_btnHide.Get()) hide->SetInteractable(true);
    };
    UIGroup::Show(nullptr, nullptr);
    if (engine::GameObject* ring = _highlight.Get()) {
        engine::Tweens::KillTweensOf(*ring);
        ring->GetTransform().SetLocalScale({2, 2, 1});
        engine::Tweens::Scale(*ring, 1.0f, ZoomSeconds).OnComplete(settled).OnKill(settled);
    } else {
        settled();
    }
    if (onCompleted) onCompleted();
}

void UIHighlightMistplay::Hide() {
    if (!IsOpen()) return;
    // The callback is taken out of the member before it runs, so a Hide called from inside it
    // finds nothing to run a second time.
    std::function<void()> hidden = std::move(onHide);
    onHide = nullptr;
    if (hidden) hidden();
    UIGroup::Hide();
}
