#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one check for links the game hands to the outside (browser, downloads):
// an absolute http or https URL with a host, in printable ASCII only, so no
// whitespace or control character can split or smuggle anything. The scheme is
// matched without regard to case; anything else (file:, javascript:, data:,
// ftp:, mailto:, relative links) is refused.
class HttpUrl {
public:
    static constexpr size_t MaxLength = 8192;

    // nullopt when allowed, else why not, for the log.
    static std::optional<std::string> Refusal(std::string_view url);
    static bool IsAllowed(std::string_view url) { return !Refusal(url).has_value(); }

    // The URL as it may appear in a log: no query or fragment (they may carry
    // tokens), control characters escaped, long ones cut.
    static std::string ForLog(std::string_view url);
};

} // namespace engine
