/*
 * Looks a key up in the remote configuration SDK. An empty key or a standard exception gives no
 * value, so callers cannot tell a failure from absence.
 */
#include "offers/package/Configs/FirebaseRemoteConfigProvider.h"

#include "sdk/core/SdkRegistry.h"
#include "sdk/remoteconfig/RemoteConfigSdk.h"

#include <exception>

namespace Pemrak::ExternalOffers::Configs {

std::optional<std::string> FirebaseRemoteConfigProvider::GetConfigValue(const std::string& key) {
    if (key.empty()) return std::nullopt;
    try {
        return sdk::SdkRegistry::RemoteConfig().GetValue(key).StringValue();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace Pemrak::ExternalOffers::Configs
