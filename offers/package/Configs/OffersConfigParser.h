#pragma once

#include "offers/package/Configs/IRemoteConfigProvider.h"
#include "offers/package/Configs/OffersJsonObject.h"
#include "offers/package/Configs/OffersRemoteConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

// Reads the offers configuration from remote values. It never fails: every
// problem of a value becomes a warning and that value's absence; problems
// inside a value fall back to defaults or skip the element.
class OffersConfigParser {
public:
    using Warn = std::function<void(const std::string& text)>;
    static constexpr const char* MainKey = "external_offers_config";

    static std::optional<OffersRemoteConfig> Parse(IRemoteConfigProvider* provider, const Warn& warn);
    static std::string SourceConfigKey(const std::string& sourceId) { return sourceId + "_offer_config"; }
    static OfferSourceSettings ParseSource(const std::string& sourceId, const OffersJsonObject& object);
    static OffersAssetsSettings ParseAssets(const OffersJsonObject& object);
    static std::optional<OffersAssetsSettings::AddressMap> ParseStringMap(const OffersJsonObject* object);
    static std::vector<std::string> SplitEventIds(const std::string& text);
};

} // namespace Pemrak::ExternalOffers::Configs
