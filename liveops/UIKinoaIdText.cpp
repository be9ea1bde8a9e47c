/*
 * Shows the LiveOps player id in a label and copies it to the clipboard on request, confirming
 * with a toast.
 */
#include "liveops/UIKinoaIdText.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/Text.h"
#include "liveops/KinoaPlayerAccountService.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/ui/UIManager.h"
#include "shop/ui/ShopTexts.h"

#include <memory>

void UIKinoaIdText::Awake() {
    if (!text) text = engine::Weak<engine::Text>(GetGameObject().GetComponent<engine::Text>());
}

// Read again on each enabling, so an id changed meanwhile shows up then.
void UIKinoaIdText::OnEnable() {
    if (engine::Text* label = text.Get()) label->SetText(KinoaPlayerAccountService::Instance().ActivePlayerID());
}

void UIKinoaIdText::CopyTextToClipboard() {
    engine::Text* label = text.Get();
    // Copies what the label shows, or an empty text without a label. This comes before the UI
    // manager check, so the copy happens even when no toast can be shown.
    engine::Clipboard::Set(label != nullptr ? label->GetText() : std::string());
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    auto data = std::make_shared<UIToastMessage::Data>();
    data->Message = ShopTexts::Get("txtIdCopied", CopiedToast);
    ui->ShowUIGroupOverlay<UIToastMessage>(data);
}
