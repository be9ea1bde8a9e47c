#pragma once

#include "offers/package/Configs/IRemoteConfigProvider.h"

namespace Pemrak::ExternalOffers::Configs {

// Reads the values the game's start-up already fetched and activated from the
// remote-configuration service; it never fetches by itself.
class FirebaseRemoteConfigProvider final : public IRemoteConfigProvider {
public:
    std::optional<std::string> GetConfigValue(const std::string& key) override;
};

} // namespace Pemrak::ExternalOffers::Configs
