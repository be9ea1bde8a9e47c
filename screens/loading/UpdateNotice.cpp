/*
 * Asks the player to update through a popup whose closing opens the store page and quits. When no
 * screen takes the popup, a static flag holds the request and Update tries again each frame. The
 * flag holds one request, however often it is made while waiting.
 */
#include "screens/loading/UpdateNotice.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "screens/loading/SceneNotice.h"
#include "shell/popups/UINotifyPopup.h"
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
    // Testing the flag first avoids building popup data on frames with nothing waiting.
    if (!pending || !ShowNow()) return false;
    pending = false;
    return true;
}

bool UpdateNotice::ShowNow() {
    auto data = std::make_shared<UINotifyPopup::Data>();
    data->Text = Corvend::LocalizationExtentions::TextOr("txtUpdateNotice", Text);
    // Captures nothing, so the popup can outlive the component.
    data->OnClose = [] { OpenStorePageAndQuit(); };
    return SceneNotice::Open(typeid(UINotifyPopup), data);
}

void UpdateNotice::OpenStorePageAndQuit() {
    if (StorePageUrl.empty()) engine::Log::Error(std::string(Tag) + "no store page is set; the game quits without it");
    else engine::UrlOpener::Open(StorePageUrl);
    // Quits in either case, with or without a store page.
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
