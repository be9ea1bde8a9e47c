#pragma once

#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Configs {

// Where the package reads its remote values; absent or empty text counts as missing.
class IRemoteConfigProvider {
public:
    virtual ~IRemoteConfigProvider() = default;
    virtual std::optional<std::string> GetConfigValue(const std::string& key) = 0;
};

} // namespace Pemrak::ExternalOffers::Configs
