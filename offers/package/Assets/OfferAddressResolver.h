#pragma once

#include <map>
#include <string>

namespace Pemrak::ExternalOffers::Assets {

// The asset address of an offer's popup ("<source>.<event>") and widget
// ("<source>.<event>.widget"), unless an override names another.
class OfferAddressResolver {
public:
    static constexpr const char* WidgetSuffix = ".widget";
    using Overrides = std::map<std::string, std::string>;

    OfferAddressResolver() = default;
    OfferAddressResolver(const Overrides* popupOverrides, const Overrides* widgetOverrides);

    std::string ResolvePopup(const std::string& source, const std::string& eventId) const;
    std::string ResolveWidget(const std::string& source, const std::string& eventId) const;

private:
    Overrides _popupOverrides;
    Overrides _widgetOverrides;
};

} // namespace Pemrak::ExternalOffers::Assets
