#include "liveops/ui/DUIText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/KinoaDUITextData.h"
#include "liveops/ui/DUIElementLayout.h"

void DUIText::Awake() { Text(); }

engine::Text* DUIText::Text() {
    // Filled also while the popup's body is still hidden, before this wakes.
    if (!_txt) _txt = GetGameObject().GetComponent<engine::Text>();
    return _txt.Get();
}

void DUIText::SetData(const InGameEvents::KinoaDUITextData* data) {
    if (data == nullptr) return;
    // Plain text: the data layer has already neutralised markup.
    if (engine::Text* text = Text()) text->SetText(data->Text());
    DUIElementLayout::WarnIfUnread(data->Data().CustomFields, "position", data->HasCustomPosition, data->Data().Id);
    DUIElementLayout::ApplyPosition(RectTransform(), data->HasCustomPosition, data->AnchorPosition, data->Data().Id, designedPosition);
}
