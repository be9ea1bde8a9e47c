#include "liveops/DynamicUIGroup.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "liveops/DUIData.h"
#include "shell/ui/UIExtentions.h"
#include "shell/ui/UIManager.h"

#include <map>

namespace {
std::map<std::string, std::type_index, std::less<>>& Popups() {
    static std::map<std::string, std::type_index, std::less<>> popups;
    return popups;
}
} // namespace

void DynamicUIGroup::RegisterPopup(std::string_view templateKey, std::type_index popupType) {
    Popups().insert_or_assign(std::string(templateKey), popupType);
}

std::type_index DynamicUIGroup::PopupTypeFor(std::string_view templateKey) {
    auto it = Popups().find(templateKey);
    return it != Popups().end() ? it->second : std::type_index(typeid(DynamicUIGroup));
}

DynamicUIGroup* DynamicUIGroup::Find(std::type_index popupType) {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr ? ui->FindDynamicUIGroup<DynamicUIGroup>(popupType) : nullptr;
}

std::string DynamicUIGroup::EventId() const { return _baseUIData ? _baseUIData->EventId : std::string(); }

void DynamicUIGroup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (BeginShow(data)) FinishShow(onCompleted);
}

bool DynamicUIGroup::BeginShow(const std::shared_ptr<UIGroupData>& data) {
    if (IsOpen() || _isLoadingUI) return false;
    auto own = std::dynamic_pointer_cast<DUIData>(data);
    if (!own) {
        engine::Log::Error("Invalid data type");
        return false;
    }
    _baseUIData = std::move(own);
    _isLoadingUI = true;
    opened = false;
    lastShowFailed = false;
    UIExtentions::Activate(GetGameObject());
    return true;
}

void DynamicUIGroup::FinishShow(const std::function<void()>& onCompleted) {
    if (_baseUIData && _baseUIData->Superseded) {
        FailShow("the event changed while its popup was loading");
        return;
    }
    _isLoadingUI = false;
    opened = true;
    if (onCompleted) onCompleted();
}

void DynamicUIGroup::FailShow(const std::string& reason) {
    engine::Log::Error("[DynamicUIGroup] Show: " + reason);
    lastShowFailed = true;
    _isLoadingUI = false;
    UIExtentions::Deactivate(GetGameObject());
}

void DynamicUIGroup::Hide() {
    UIGroup::Hide();
    _isLoadingUI = false;
}

void DynamicUIGroup::OnDisable() {
    if (opened && !EventId().empty()) {
        auto& prefs = engine::Preferences::Instance();
        prefs.SetInt(UIShownDataKey(), 1);
        prefs.Save();
    }
    opened = false;
    _isLoadingUI = false;
}
