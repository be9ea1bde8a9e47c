/*
 * Fills and pops in a message panel, and on Hide shrinks it before the group really closes and the
 * record's OnClose runs. Data of another type still opens the popup, with its earlier text and
 * record.
 */
#include "shell/popups/UINotifyPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupPanelScale.h"
#include "shell/ui/UIExtentions.h"

#include <exception>

void UINotifyPopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto own = std::dynamic_pointer_cast<Data>(data)) {
        uiData = own;
        try {
            // A failure while setting the text is logged, and the popup still opens.
            if (engine::Text* text = txtInfo.Get()) text->SetText(own->Text);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[UINotifyPopup] Show: ") + e.what());
        }
    }
    engine::GameObject* panel = pnlPopup.Get();
    UIExtentions::Activate(GetGameObject());
    if (panel != nullptr) PopupPanelScale::In(*panel, AnimationDuration, std::move(onCompleted));
    else if (onCompleted) onCompleted();
}

void UINotifyPopup::Hide() {
    if (!IsOpen()) return;
    engine::GameObject* panel = pnlPopup.Get();
    engine::Weak<UINotifyPopup> self(this);
    auto closed = [self] {
        UINotifyPopup* popup = self.Get();
        if (popup == nullptr) return;
        std::shared_ptr<Data> closing = popup->uiData;
        // The qualified call skips this class's Hide, which would start the shrinking again. The
        // local copy keeps the record and its callback alive even if OnClose replaces uiData.
        popup->UIGroup::Hide();
        if (closing && closing->OnClose) closing->OnClose();
        // OnClose may have opened the popup again with a new record; that one stays.
        if (popup = self.Get(); popup && popup->uiData == closing) popup->uiData.reset();
    };
    if (panel != nullptr) PopupPanelScale::Out(*panel, AnimationDuration, std::move(closed));
    else closed();
}
