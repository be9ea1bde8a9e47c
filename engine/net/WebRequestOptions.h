#pragma once

#include "engine/net/WebHeaders.h"

#include <string>

namespace engine {

// What to send. Only http and https URLs are accepted; anything else is refused
// before a connection is made.
struct WebRequestOptions {
    std::string Method = "GET";
    std::string Url{};
    WebHeaders Headers{};
    std::string Body{};
    // Bounds the whole transfer, redirects included. Zero or less means the default,
    // so no request can wait forever.
    double TimeoutSeconds = 10;
    // Bounds connecting alone; zero or less means the default (at most 10 s, never above the total).
    double ConnectTimeoutSeconds = 0;
};

} // namespace engine
