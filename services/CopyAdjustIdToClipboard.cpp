/*
 * Requests the id from the Adjust SDK and does the copying and the toast in its callback, which
 * captures nothing and so does not need this component to stay alive.
 */
#include "services/CopyAdjustIdToClipboard.h"

#include "engine/services/Clipboard.h"
#include "sdk/attribution/AdjustSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "services/ServicesTexts.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/ui/UIManager.h"

#include <memory>

void CopyAdjustIdToClipboard::CopyToClipboard() {
    sdk::SdkRegistry::Adjust().GetAdid([](const std::string& adid) {
        engine::Clipboard::Set(adid);
        UIManager* ui = UIManager::Instance();
        // Without a UI manager the id is still copied.
        if (ui == nullptr) return;
        auto toast = std::make_shared<UIToastMessage::Data>();
        toast->Message = ServicesTexts::Get("txtIdCopied", Copied);
        ui->ShowUIGroupOverlay<UIToastMessage>(toast);
    });
}
