/*
 * Fills the popup's title and icon from its data, then keeps the close button disabled until a
 * scheduled callback enables it. Data that is null or of another type leaves the title and icon
 * unchanged, and the popup still shows.
 */
#include "shell/popups/UIUnlockNewFeature.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIUnlockNewFeature::Awake() {
    if (engine::Button* close = _btnClose.Get()) {
        engine::Weak<UIUnlockNewFeature> self(this);
        close->OnClick.Add([self] {
            if (UIUnlockNewFeature* popup = self.Get()) popup->UIGroup::Hide();
        });
    }
}

void UIUnlockNewFeature::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto own = std::dynamic_pointer_cast<Data>(data)) {
        if (engine::Text* title = _txtTitle.Get()) title->SetText(own->title);
        if (engine::Image* icon = _imgIcon.Get()) icon->SetSprite(own->icon);
    }
    if (engine::Button* close = _btnClose.Get()) {
        close->SetInteractable(false);
        engine::Weak<engine::Button> button(close);
        // A timer left from an earlier Show would enable the button too soon: shown again after
        // 0.3 s with a 0.5 s delay, it would open 0.2 s later.
        enableClose.Cancel();
        enableClose = GetRuntime().GetScheduler().After(
            _delayClose,
            [button] {
                if (engine::Button* b = button.Get()) b->SetInteractable(true);
            },
            engine::TimeKind::Scaled, LifeToken());
    }
    UIGroup::Show(std::move(data), std::move(onCompleted));
}
