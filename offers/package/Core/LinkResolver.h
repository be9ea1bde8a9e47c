#pragma once

#include <map>
#include <string>

namespace Pemrak::ExternalOffers::Core {

// Fills "{name}" placeholders of a call-to-action link template. Values go in
// verbatim; a query item whose value keeps an unknown placeholder is dropped,
// one in the base stays as written.
class LinkResolver {
public:
    using Parameters = std::map<std::string, std::string>;
    static std::string Resolve(const std::string& linkTemplate, const Parameters& parameters);
};

} // namespace Pemrak::ExternalOffers::Core
