#pragma once

#include <map>
#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Configs {

// Where offer popups and widgets are downloaded from (the "assets" member).
struct OffersAssetsSettings {
    using AddressMap = std::map<std::string, std::string>;

    bool UseAssetCatalogs = false;
    std::optional<std::string> Backend;
    std::optional<std::string> R2BaseUrl;
    std::optional<std::string> R2BasePath;
    std::string R2CatalogFile = "catalog_live.json";
    std::optional<std::string> GitHubOwner;
    std::optional<std::string> GitHubRepo;
    std::string GitHubBranch = "main";
    std::optional<std::string> GitHubBasePath;
    std::string GitHubCatalogFile = "catalog_live.json";
    std::optional<std::string> GitHubToken;
    // Event key ("<source>.<event id>") to address.
    std::optional<AddressMap> PopupAddresses;
    std::optional<AddressMap> WidgetAddresses;
};

} // namespace Pemrak::ExternalOffers::Configs
