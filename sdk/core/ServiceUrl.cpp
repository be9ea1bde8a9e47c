/*
 * Decides whether a service address may be used. The engine's general URL check runs first, https
 * then passes with whatever host it names, and what is left passes only when its host is this
 * machine.
 */
#include "sdk/core/ServiceUrl.h"

#include "engine/services/HttpUrl.h"

namespace sdk {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return out;
}
} // namespace

bool ServiceUrl::IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
    return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]";
}

std::optional<std::string> ServiceUrl::Refusal(std::string_view url) {
    if (auto refusal = engine::HttpUrl::Refusal(url)) return refusal;
    const size_t schemeEnd = url.find("://");
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "https") return std::nullopt;
    std::string_view rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // user:password@ is not a way to sneak another host in.
    if (rest.find('@') != std::string_view::npos) return "refused http URL with user info";
    std::string_view host = rest;
    // Colons inside a bracketed IPv6 host are not port separators, so the cut is made at the
    // bracket: "[::1]:8080" gives "[::1]", while "localhost:8080" is cut at its colon and gives
    // "localhost".
    if (host.starts_with("[")) {
        const size_t close = host.find(']');
        host = close == std::string_view::npos ? host : host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (IsLoopbackHost(host)) return std::nullopt;
    return "refused http URL " + engine::HttpUrl::ForLog(url) + ": only https outside this machine";
}

} // namespace sdk
