#include "screens/loading/UpdateNotice.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "screens/loading/LoadingScene.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/ui/UIManager.h"
#include "shell/localization/LocalizationExtentions.h"

#include <memory>

namespace {
constexpr const char* Tag = "[UpdateNotice] ";
}

void UpdateNotice::Request() {
    if (ShowNow()) return;
    pending = true;
    engine::Log::Info(std::string(Tag) + "Request: kept until a screen can show it");
}

bool UpdateNotice::TryShowPending() {
    if (!pending || !ShowNow()) return false;
    pending = false;
    return true;
}

bool UpdateNotice::ShowNow() {
    engine::Runtime* runtime = engine::Runtime::Current();
    UIManager* manager = UIManager::Instance();
    if (runtime == nullptr || manager == nullptr) return false;
    engine::Scene* active = runtime->Scenes().ActiveScene();
    // The loading scene is about to go: a notice shown on it would go with it.
    if (active == nullptr || active->Name() == LoadingScene::Name) return false;
    if (manager->GetGameObject().GetScene() != active) return false;
    auto data = std::make_shared<UINotifyPopup::Data>();
    data->Text = Corvend::LocalizationExtentions::TextOr("txtUpdateNotice", Text);
    data->OnClose = [] { OpenStorePageAndQuit(); };
    if (!manager->ShowUIGroupOverlay(typeid(UINotifyPopup), data)) {
        engine::Log::Warning(std::string(Tag) + "ShowNow: the scene has no notice popup");
        return false;
    }
    return true;
}

void UpdateNotice::OpenStorePageAndQuit() {
    if (StorePageUrl.empty()) engine::Log::Error(std::string(Tag) + "no store page is set; the game quits without it");
    else engine::UrlOpener::Open(StorePageUrl);
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

void UpdateNotice::ResetForTests() {
    pending = false;
    StorePageUrl.clear();
}

void UpdateNotice::Awake() {
    if (GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

void UpdateNotice::Update() { TryShowPending(); }
