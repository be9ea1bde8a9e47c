/*
 * Judges whether a response is a success and looks up its headers by name.
 */
#include "engine/net/WebResponse.h"

namespace engine {

// 204 passes, 304 does not.
bool WebResponse::Ok() const { return Error.empty() && StatusCode >= 200 && StatusCode < 300; }

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (WebHeaderNameEquals(key, name)) return value;
    }
    return std::nullopt;
}

} // namespace engine
