/*
 * Links are checked by cutting scheme and host out of the URL as views, and the first reason for
 * refusal is returned as text. Refusal and FetchRefusal share Check; the second also takes the
 * parts and then decides about plain http. Hosts are compared as text, with no name lookup. ForLog
 * stands apart and also accepts URLs that Check would refuse.
 */
#include "engine/services/HttpUrl.h"

#include <cstdio>

namespace engine {

namespace {
// Changes ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool IsSchemeChar(char c, bool first) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The URL's scheme and host, once their form is checked.
struct Parts {
    // Both views point into the checked URL and are good only as long as its text lives.
    std::string_view Scheme;
    std::string_view Host;
};
std::optional<std::string> Check(std::string_view url, Parts* parts);
} // namespace

std::optional<std::string> HttpUrl::Refusal(std::string_view url) { return Check(url, nullptr); }

std::optional<std::string> HttpUrl::FetchRefusal(std::string_view url) {
    Parts parts;
    if (auto refusal = Check(url, &parts)) return refusal;
    if (EqualsIgnoringCase(parts.Scheme, "https")) return std::nullopt;
    if (IsLoopbackHost(parts.Host)) return std::nullopt;
    return "plain http is only allowed to this machine; use https";
}

bool HttpUrl::IsLoopbackHost(std::string_view host) {
    if (EqualsIgnoringCase(host, "localhost")) return true;
    // The brackets of an IPv6 host are taken off, since the address check expects the bare form:
    // "[::1]" is tested as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') return IsLoopbackAddress(host.substr(1, host.size() - 2));
    return IsLoopbackAddress(host);
}

bool HttpUrl::IsLoopbackAddress(std::string_view address) {
    if (address == "::1" || address == "0:0:0:0:0:0:0:1") return true;
    // 127.0.0.0/8 in dotted form: four parts of 1 to 3 digits, each at most 255, the first 127.
    int parts = 0;
    size_t start = 0;
    // Equality lets a trailing dot produce one more, empty part, which is refused: "127.0.0.1."
    // ends with start at 10, its own size.
    while (start <= address.size()) {
        size_t end = address.find('.', start);
        if (end == std::string_view::npos) end = address.size();
        std::string_view part = address.substr(start, end - start);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            // At most three digits get here, so the value stays at or below 999.
            value = value * 10 + (c - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        start = end + 1;
    }
    // Short forms fail here: "127.1" has valid parts, but only two.
    return parts == 4;
}

namespace {
std::optional<std::string> Check(std::string_view url, Parts* parts) {
    if (url.empty()) return "empty URL";
    if (url.size() > HttpUrl::MaxLength) return "URL longer than " + std::to_string(HttpUrl::MaxLength) + " characters";
    // Read as unsigned, so that bytes from 0x80 up do not turn negative and pass for control
    // characters. This runs first, so the scheme quoted in a later message is plain printable
    // text.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return "control character in URL";
        if (c == ' ') return "whitespace in URL";
        if (c >= 0x80) return "non-ASCII character in URL (links must be percent-encoded)";
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "no scheme";
    std::string_view scheme = url.substr(0, colon);
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (!IsSchemeChar(scheme[i], i == 0)) return "malformed scheme";
    }
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https"))
        return "scheme \"" + std::string(scheme) + "\" is not http or https";
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "no \"//\" after the scheme";
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // Brackets are handled first because an IPv6 address has colons of its own: "[::1]:80" splits
    // into host "[::1]" and port ":80".
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string_view::npos) return "unclosed IPv6 host";
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port.front() != ':') return "malformed host";
    } else {
        // Without a colon the search gives npos, so the host is the whole authority and the port
        // is empty.
        host = authority.substr(0, authority.find(':'));
        port = authority.substr(host.size());
    }
    if (host.empty() || host == "[]") return "no host";
    if (!port.empty()) {
        // In both branches a port that is not empty starts with its colon. A colon with nothing
        // after it passes as an empty port.
        port.remove_prefix(1);
        if (port.size() > 5) return "malformed port";
        for (char c : port) {
            if (c < '0' || c > '9') return "malformed port";
        }
    }
    for (char c : host) {
        if (c == '\\' || c == '%' || c == '"' || c == '<' || c == '>' || c == '^' || c == '`' || c == '{' ||
            c == '|' || c == '}')
            return "malformed host";
    }
    // Written only on success; after a refusal the caller's parts are unchanged.
    if (parts != nullptr) *parts = {scheme, host};
    return std::nullopt;
}
} // namespace

std::string HttpUrl::ForLog(std::string_view url) {
    constexpr size_t shown = 160;
    std::string_view kept = url.substr(0, url.find_first_of("?#"));
    std::string out;
    size_t i = 0;
    // The limit is tested before each character, so an escape may run past it: 159 characters plus
    // a four-character escape make 163.
    for (; i < kept.size() && out.size() < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(kept[i]);
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < url.size()) out += "...";
    return out;
}

} // namespace engine
