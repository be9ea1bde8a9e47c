#pragma once

#include "foundation/time/DateTime.h"

#include <functional>
#include <string>

namespace Pemrak::ExternalOffers {

// What the game hands the external-offers package when it starts it.
struct ExternalOffersInitParams {
    std::string AppToken;
    std::string Adid;
    std::string AppId;
    std::function<void(const std::string& url)> UrlOpener;
    std::string InstallCountry;
    std::string NetworkName;
    std::string Campaign;
    std::string AdvertisingId;
    // UTC.
    DateTime InstallDate;
};

} // namespace Pemrak::ExternalOffers
