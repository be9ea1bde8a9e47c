#pragma once

#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Core {

// The install attribution the backend is told about.
struct AttributionInfo {
    std::optional<std::string> InstallCountry;
    std::optional<std::string> NetworkName;
    std::optional<std::string> Campaign;

    bool HasAny() const {
        auto set = [](const std::optional<std::string>& v) { return v && !v->empty(); };
        return set(InstallCountry) || set(NetworkName) || set(Campaign);
    }
};

} // namespace Pemrak::ExternalOffers::Core
