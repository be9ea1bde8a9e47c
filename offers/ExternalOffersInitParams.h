#pragma once

#include "foundation/time/DateTime.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Pemrak::ExternalOffers {

namespace Configs {
class IRemoteConfigProvider;
}
namespace Assets {
class IRemoteAssetSource;
}

// What the game hands the external-offers package when it starts it.
struct ExternalOffersInitParams {
    using TextMap = std::map<std::string, std::string>;

    std::string AppToken;
    // Required: the backend's user key.
    std::string Adid;
    std::string AppId;
    std::string InstallCountry;
    std::string NetworkName;
    std::string Campaign;
    std::string AdvertisingId;
    // UTC; none when the install date is not known.
    std::optional<DateTime> InstallDate;
    std::function<void(const std::string& url)> UrlOpener;
    // Empty: the remote-configuration service's values.
    std::shared_ptr<Configs::IRemoteConfigProvider> RemoteConfigProvider;
    // Link templates that win over the configuration's.
    std::optional<TextMap> CtaLinks;
    // Empty: the source the configuration's assets settings choose.
    std::shared_ptr<Assets::IRemoteAssetSource> AssetSource;
    std::optional<TextMap> PopupAddressOverrides;
    std::optional<TextMap> WidgetAddressOverrides;
};

} // namespace Pemrak::ExternalOffers
