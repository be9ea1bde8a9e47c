/*
 * Builds the contents of a dialog and hands a copy to the UI manager. Construction fills the three
 * button labels from localization, the setters return the object so that calls chain, and Show
 * wraps the copy in the screen's data record and opens the screen as an overlay.
 */
#include "shell/ui/CommonDialogueInfo.h"

#include "engine/core/Log.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/ui/CommonMessageScreen.h"
#include "shell/ui/UIManager.h"

#include <memory>

namespace {

// Without a LocalizationManager the label is an empty string. The lookup happens once, at
// construction, so a manager that appears later does not fill it in.
std::string Localized(std::string_view key) {
    Corvend::LocalizationManager* localization = Corvend::LocalizationManager::Instance();
    return localization != nullptr ? localization->GetTextWithTag(key) : std::string();
}

} // namespace

CommonDialogueInfo::CommonDialogueInfo()
    : txtConfirmButtonText(Localized("txtOk")),
      txtPositiveButtonText(Localized("txtYes")),
      txtNegativeButtonText(Localized("txtNo")) {}

CommonDialogueInfo& CommonDialogueInfo::SetTitle(std::string value) {
    title = std::move(value);
    return *this;
}

CommonDialogueInfo& CommonDialogueInfo::SetMessage(std::string value) {
    message = std::move(value);
    return *this;
}

CommonDialogueInfo& CommonDialogueInfo::SetMessageType(CommonDialogueMessageType value) {
    messageType = value;
    return *this;
}

CommonDialogueInfo& CommonDialogueInfo::SetOnConfirmButtonClickListener(Action action) {
    onConfirmButtonPressedAction = std::move(action);
    return *this;
}

void CommonDialogueInfo::Show() const {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        engine::Log::Warning("[CommonDialogueInfo] Show: the scene has no UIManager");
        return;
    }
    // The copy lets the caller change or destroy its own info after Show, while the shared pointer
    // keeps the screen's one alive.
    auto data = std::make_shared<CommonMessageScreen::Data>();
    data->Info = std::make_shared<CommonDialogueInfo>(*this);
    manager->ShowUIGroupOverlay<CommonMessageScreen>(std::move(data));
}
