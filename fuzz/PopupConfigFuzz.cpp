// The remote values of the popups and ad placements ("ActiveEventPopups",
// "IgnoreEventOfferIds", "GMAImmersiveAdConfig", "OdeeoConfig"), each read by
// its manager as a successful fetch hands it over.
//  - Whatever the text, reading it never faults; the id lists hold no empty id.
//  - A frequency taken is a whole number from 0 up.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RemoteDocument.h"
#include "liveops/InGameEventsManager.h"
#include "shop/EventPopupManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/OdeeoIntergration.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    // Made and destroyed per input: destroyed at exit they would reach for services already gone.
    fuzz::RemoteScene& remote = fuzz::RemoteScene::Get();
    engine::GameObject& holder = remote.Scene->CreateObject("Popups");
    auto* events = &holder.AddComponent<InGameEvents::InGameEventsManager>();
    auto* nativeAds = &holder.AddComponent<GMAImmersiveIntegration>();
    auto* audioAds = &holder.AddComponent<OdeeoIntergration>();
    const std::string_view text = fuzz::Text(data, size);

    EventPopupManager::Instance().ApplyRemoteConfig(text);
    for (const std::string& id : EventPopupManager::Instance().ActiveEvents()) fuzz::Check(!id.empty(), "an empty event id was taken");
    events->ApplyRemoteConfig(text);
    for (const std::string& id : events->IgnoredIds()) fuzz::Check(!id.empty(), "an empty ignored id was taken");

    nativeAds->ApplyRemoteConfig(text);
    fuzz::Check(nativeAds->RemoteConfig.LevelEndScreenFrequency >= 0, "a native-ad frequency below zero was taken");
    audioAds->ApplyRemoteConfig(text);
    fuzz::Check(audioAds->presentConfig.Frequency >= 0, "an audio-ad frequency below zero was taken");
    remote.Driver.Runtime.DestroyImmediate(holder);
    return 0;
}
