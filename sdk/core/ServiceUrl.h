#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The rule for addresses of outside services the game reaches by itself
// (backends, asset hosts): https, or http to this machine only (tests and the
// local backend tool). Anything else is refused before a request is made.
class ServiceUrl {
public:
    // nullopt when the URL may be used, else why not (without the URL's query, which may carry tokens).
    static std::optional<std::string> Refusal(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace sdk
