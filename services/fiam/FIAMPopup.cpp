/*
 * Keeps one shared popup view and routes campaigns and modal messages to it. RegisterHandler
 * connects the manager's callbacks, while Show replays a campaign with the stored handler. Both
 * display paths call Prepare first, which reuses the live view or instantiates the template, and
 * they give up quietly when no view can be made.
 */
#include "services/fiam/FIAMPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/FIAMPopupBuilder.h"
#include "services/fiam/FIAMPopupUI.h"

namespace {
// Weak, so a destroyed view reads as null and the next Prepare builds a new one.
engine::Weak<FIAMPopupUI> _fiamPopupUI;
// The manager the callbacks were registered with; a new manager (a new run) registers again.
engine::Weak<FIAMManager> registeredWith;
} // namespace

FIAMPopupUI* FIAMPopup::View() { return _fiamPopupUI.Get(); }

bool FIAMPopup::IsLoaded() { return View() != nullptr; }

// Forgetting the manager as well lets the next RegisterHandler connect even to the same one.
void FIAMPopup::ResetForTests() {
    _handler.reset();
    _fiamPopupUI.Reset();
    registeredWith.Reset();
}

// The handler is replaced on each call, even when registration is skipped. The callbacks read
// _handler when they fire, so a later handler takes effect without registering again. With no
// manager yet, the handler is kept but a further call is needed to connect.
void FIAMPopup::RegisterHandler(std::shared_ptr<IFIAMPopupHandler> handler) {
    _handler = std::move(handler);
    FIAMManager* manager = FIAMManager::Instance();
    if (manager == nullptr || registeredWith.Get() == manager) return;
    registeredWith = manager;
    manager->RegisterInAppMessageCallback([](std::optional<ModalPopupData> message) { ShowModal(message, _handler); },
                                          [](ImageOnlyPopupData campaign) { ShowImageOnly(campaign, _handler); });
}

void FIAMPopup::Show(const ImageOnlyPopupData& data) { ShowImageOnly(data, _handler); }

void FIAMPopup::ShowImageOnly(const ImageOnlyPopupData& data, std::shared_ptr<IFIAMPopupHandler> handler) {
    if (!Prepare()) return;
    View()->ShowImageOnly(data, std::move(handler));
}

void FIAMPopup::ShowModal(const std::optional<ModalPopupData>& data, std::shared_ptr<IFIAMPopupHandler> handler) {
    // Checked before Prepare, so an empty message does not create the view.
    if (!data) return;
    if (!Prepare()) return;
    View()->Show(*data, PopupColor::Red, std::move(handler));
}

bool FIAMPopup::IsDisplaying() { return IsLoaded() && View()->IsDisplaying(); }

bool FIAMPopup::Prepare() {
    if (IsLoaded()) return true;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return false;
    engine::Templates& templates = runtime->Templates();
    // The library ships its view with the build.
    if (!templates.Exists(TemplateName)) templates.Register(TemplateName, &FIAMPopupBuilder::Build);
    engine::GameObject* root = templates.Instantiate(TemplateName);
    if (root == nullptr) return false;
    root->SetName(TemplateName);
    FIAMPopupUI* view = root->GetComponent<FIAMPopupUI>();
    if (view == nullptr) {
        engine::Log::Error("[FIAMPopup] Prepare: the template has no FIAMPopupUI");
        // The instance is already in the scene, so it is destroyed here rather than left behind
        // without a view.
        runtime->Destroy(*root);
        return false;
    }
    _fiamPopupUI = view;
    // Input reaches every canvas through the runtime's own event system; nothing to add here.
    view->Dismiss();
    // Without this a scene change would take the view away along with its fades and loads.
    runtime->Scenes().KeepAcrossLoads(*root);
    return true;
}
