/*
 * Looks up "<source>.<event>" in a table of overrides and falls back to a name made from that key.
 */
#include "offers/package/Assets/OfferAddressResolver.h"

namespace Pemrak::ExternalOffers::Assets {

OfferAddressResolver::OfferAddressResolver(const Overrides* popupOverrides, const Overrides* widgetOverrides) {
    // Null means no overrides; otherwise the table is copied, so the caller's may go away.
    if (popupOverrides != nullptr) _popupOverrides = *popupOverrides;
    if (widgetOverrides != nullptr) _widgetOverrides = *widgetOverrides;
}

std::string OfferAddressResolver::ResolvePopup(const std::string& source, const std::string& eventId) const {
    const std::string key = source + "." + eventId;
    auto found = _popupOverrides.find(key);
    // An override with empty text counts as none.
    return found != _popupOverrides.end() && !found->second.empty() ? found->second : key;
}

std::string OfferAddressResolver::ResolveWidget(const std::string& source, const std::string& eventId) const {
    const std::string key = source + "." + eventId;
    auto found = _widgetOverrides.find(key);
    // Override keys carry no suffix: "shop.e1" is looked up, and "shop.e1.widget" is the fallback.
    return found != _widgetOverrides.end() && !found->second.empty() ? found->second : key + WidgetSuffix;
}

} // namespace Pemrak::ExternalOffers::Assets
