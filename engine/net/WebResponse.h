#pragma once

#include "engine/net/WebHeaders.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What came back. An HTTP answer of any status has StatusCode set and Error empty;
// when no answer came (refused URL, unreachable host, time-out) StatusCode is 0 and
// Error says why. Headers are those of the final response after redirects.
struct WebResponse {
    long StatusCode = 0;
    std::string Body{};
    WebHeaders Headers{};
    std::string Error{};

    // An HTTP answer with a 2xx status.
    bool Ok() const;

    // The first header of that name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
};

} // namespace engine
