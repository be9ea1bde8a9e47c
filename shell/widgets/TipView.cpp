/*
 * Places and fills a tip, and can schedule its hiding through a delayed call known by name.
 */
#include "shell/widgets/TipView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/ui/UIExtentions.h"

void TipView::ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor, const std::string& text) {
    // Calls off the hide of an earlier timed tip, which would otherwise cut this one short.
    CancelInvoke("HideTip");
    if (engine::GameObject* content = tipContent.Get()) {
        engine::Transform& t = content->GetTransform();
        t.SetAnchors(anchor, anchor);
        // With the pivot equal to the anchor, {1, 1} places the tip's top-right corner relative to
        // its parent's top-right corner.
        t.SetPivot(anchor);
        t.SetAnchoredPosition(position);
    }
    if (engine::Text* label = txtTip.Get()) label->SetText(text);
}

void TipView::ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor, const std::string& text,
                                float displayTime) {
    // Has to come before Invoke, because it cancels any pending "HideTip" and would cancel the new
    // one too.
    ShowTipAtPosition(position, anchor, text);
    Invoke("HideTip", displayTime, [this] { HideTip(); });
}

void TipView::HideTip() { UIExtentions::Deactivate(GetGameObject()); }
