/*
 * Activates the app at once when the Facebook SDK is already running, otherwise after its start-up
 * has answered.
 */
#include "services/FacebookManager.h"

#include "engine/core/Log.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/social/FacebookSdk.h"

void FacebookManager::Initialize() {
    auto& facebook = sdk::SdkRegistry::Facebook();
    if (facebook.IsInitialized()) {
        facebook.ActivateApp();
        return;
    }
    // The SDK may answer after this component is destroyed; the weak reference then skips the
    // callback.
    engine::Weak<FacebookManager> self = this;
    facebook.Init(
        [self] {
            if (FacebookManager* manager = self.Get()) manager->InitCallback();
        },
        [](bool) {});
}

void FacebookManager::InitCallback() {
    auto& facebook = sdk::SdkRegistry::Facebook();
    if (facebook.IsInitialized()) facebook.ActivateApp();
    else engine::Log::Warning("Failed to Initialize the Facebook SDK");
}
