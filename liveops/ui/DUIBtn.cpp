/*
 * Puts the message's label and position on a popup button, and gives popups the underlying button
 * component to attach their click handlers to.
 */
#include "liveops/ui/DUIBtn.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/KinoaDUIButtonData.h"
#include "liveops/ui/DUIElementLayout.h"

void DUIBtn::Awake() { Button(); }

engine::Button* DUIBtn::Button() {
    // Looked up on first use and kept, so a popup's Awake can ask for it before this widget's own
    // Awake has run.
    if (!_button) _button = GetGameObject().GetComponent<engine::Button>();
    return _button.Get();
}

void DUIBtn::SetData(const InGameEvents::KinoaDUIButtonData* data) {
    if (data == nullptr) return;
    if (engine::Text* label = _btnText.Get()) label->SetText(data->ButtonText());
    DUIElementLayout::WarnIfUnread(data->Data().CustomFields, "position", data->HasCustomPosition, data->Data().Id);
    DUIElementLayout::ApplyPosition(GetTransform(), data->HasCustomPosition, data->AnchorPosition, data->Data().Id, designedPosition);
}
