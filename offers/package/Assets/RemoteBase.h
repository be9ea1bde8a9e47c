#pragma once

#include <string>

namespace Pemrak::ExternalOffers::Assets {

// The location rules both remote sources share: a base URL, locations under
// the placeholder prefix rewritten onto it, a catalog file beside it.
class RemoteBase {
public:
    // The base path without its leading and trailing "/", with one "/" after it; empty stays empty.
    static std::string PathPart(const std::string& basePath);
    static bool Owns(const std::string& base, const std::string& url);
    static std::string Transform(const std::string& base, const std::string& url);
};

} // namespace Pemrak::ExternalOffers::Assets
