/*
 * Waits frame by frame until the audio-ad SDK is initialized, then links the configured icon
 * placement to the target rectangle once.
 */
#include "shop/OdeeoAdButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sdk/ads/AudioAdsSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "shop/OdeeoIntergration.h"

engine::Routine OdeeoAdButton::LinkWhenReady() {
    while (!sdk::SdkRegistry::AudioAds().IsInitialized()) co_await engine::NextFrame();
    // Looked up only after the wait, since the integration or the rectangle may have gone
    // meanwhile. If either is missing, or the placement id is empty, the routine ends and IsLinked
    // stays false.
    OdeeoIntergration* audioAds = OdeeoIntergration::Instance();
    const OdeeoIntergration::Config* config = audioAds != nullptr ? audioAds->GetConfig() : nullptr;
    engine::GameObject* target = rect.Get();
    if (config == nullptr || config->IconPlacementId.empty() || target == nullptr) co_return;
    sdk::SdkRegistry::AudioAds().LinkIconToRect(config->IconPlacementId, *target, sdk::AudioAdsSdk::IconPosition::BottomLeft,
                                                canvas.Get(), sdk::AudioAdsSdk::IconSizing::Flexible);
    linked = true;
}
