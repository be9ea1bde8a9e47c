/*
 * Runs an event popup from loading to closing and remembers whether the player has seen it.
 * BeginShow takes the data and starts the loading panel; then FinishShow opens the popup, or
 * FailShow closes it again. The opened flag ties both ends together: FinishShow sets it, and
 * OnDisable writes the seen key only when it is set. A map shared by the whole process leads from
 * template keys to popup classes.
 */
#include "liveops/DynamicUIGroup.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "liveops/DUIData.h"
#include "liveops/ui/DUIPnlLoading.h"
#include "shell/ui/UIExtentions.h"
#include "shell/ui/UIManager.h"

#include <map>

namespace {
// Built on the first call, so a registration that runs during static initialisation finds a ready
// map. The transparent comparator allows a lookup by string_view without making a string.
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
    // Both flags describe the current show only; a failure of the previous one must not carry
    // over.
    opened = false;
    lastShowFailed = false;
    UIExtentions::Activate(GetGameObject());
    TryStartLoadingUI();
    return true;
}

bool DynamicUIGroup::TryStartLoadingUI() {
    if (_isLoadingUI) return false;
    _isLoadingUI = true;
    if (DUIPnlLoading* loading = _pnlLoading.Get()) {
        // The panel may keep this callback longer than the group lives, hence the weak reference.
        engine::Weak<DynamicUIGroup> self = this;
        loading->Show([self] {
            if (DynamicUIGroup* group = self.Get()) group->Hide();
        });
    }
    return true;
}

void DynamicUIGroup::FinishLoadingUI() {
    _isLoadingUI = false;
    if (DUIPnlLoading* loading = _pnlLoading.Get()) loading->Hide();
}

void DynamicUIGroup::FinishShow(const std::function<void()>& onCompleted) {
    if (_baseUIData && _baseUIData->Superseded) {
        FailShow("the event changed while its popup was loading");
        return;
    }
    FinishLoadingUI();
    opened = true;
    if (onCompleted) onCompleted();
}

void DynamicUIGroup::FailShow(const std::string& reason) {
    engine::Log::Error("[DynamicUIGroup] Show: " + reason);
    lastShowFailed = true;
    FinishLoadingUI();
    // After BeginShow opened is still false, so an OnDisable caused here does not mark the event
    // as seen.
    UIExtentions::Deactivate(GetGameObject());
}

void DynamicUIGroup::SendOnClickAnalyticsEvent(const std::string& buttonId) {
    if (!_baseUIData) return;
    // OnDisable writes the key, so taps during the first opening still count as first.
    const bool firstOpening = !engine::Preferences::Instance().HasKey(UIShownDataKey());
    _baseUIData->AnalyticsTrackingConfigs.SendTrackingEvent(buttonId, EventId(), firstOpening);
}

void DynamicUIGroup::InvokeButtonClickEvent(const std::string& buttonId) {
    if (!_baseUIData) return;
    auto it = _baseUIData->ButtonClickCallbacks.find(buttonId);
    if (it == _baseUIData->ButtonClickCallbacks.end() || !it->second) return;
    // A copy: the action may rebuild the event's data, and with it this map.
    auto callback = it->second;
    callback(buttonId);
}

void DynamicUIGroup::Hide() {
    UIGroup::Hide();
    _isLoadingUI = false;
}

void DynamicUIGroup::OnDisable() {
    // Without an event id the key would be the bare prefix, shared by such popups.
    if (opened && !EventId().empty()) {
        auto& prefs = engine::Preferences::Instance();
        prefs.SetInt(UIShownDataKey(), 1);
        prefs.Save();
    }
    opened = false;
    _isLoadingUI = false;
}
