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

    // The stricter rule for what the game itself fetches: https, or http only
    // to this machine (the loopback servers of tests and tools), so nothing on
    // the way can read or change what the game receives.
    static std::optional<std::string> FetchRefusal(std::string_view url);

    // Whether a host (as in a URL: "localhost", "127.0.0.1", "[::1]") is this machine.
    static bool IsLoopbackHost(std::string_view host);
    // The same for a numeric address as a resolver gives it ("127.0.0.1", "::1").
    static bool IsLoopbackAddress(std::string_view address);

    // The URL as it may appear in a log: no query or fragment (they may carry
    // tokens), control characters escaped, long ones cut.
    static std::string ForLog(std::string_view url);
};

} // namespace engine
