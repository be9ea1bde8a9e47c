/*
 * Decides whether a partner's link may be opened by comparing its host with the lists in the
 * settings. ForPartner supplies the list, and Refusal checks the form, the scheme and then the
 * host, returning the first objection it meets.
 */
#include "offers/PartnerLinkHosts.h"

#include "engine/services/HttpUrl.h"
#include "sdk/core/SdkSettings.h"

#include <algorithm>

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return out;
}
} // namespace

std::vector<std::string> PartnerLinkHosts::ForPartner(std::string_view partner) {
    std::vector<std::string> hosts;
    const nlohmann::json settings = sdk::SdkSettings::Load("partner_links");
    auto all = settings.find("Hosts");
    // A missing or malformed entry yields an empty list, and with an empty list Refusal turns down
    // every link.
    if (all == settings.end() || !all->is_object()) return hosts;
    auto named = all->find(std::string(partner));
    if (named == all->end() || !named->is_array()) return hosts;
    for (const auto& host : *named)
        if (host.is_string() && !host.get<std::string>().empty()) hosts.push_back(Lower(host.get<std::string>()));
    return hosts;
}

std::string PartnerLinkHosts::HostOf(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return {};
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // user@host would read as host to a person and as another host to the browser.
    if (authority.find('@') != std::string_view::npos) return {};
    // A bracketed IPv6 host holds colons itself, so the port cut below would split it.
    if (authority.starts_with("[")) return {};
    return Lower(authority.substr(0, authority.find(':')));
}

std::optional<std::string> PartnerLinkHosts::Refusal(std::string_view url, const std::vector<std::string>& hosts) {
    if (auto refusal = engine::HttpUrl::Refusal(url)) return refusal;
    if (Lower(url.substr(0, url.find("://"))) != "https") return "a partner link must be https";
    const std::string host = HostOf(url);
    if (host.empty()) return "the link names no plain host";
    // The match is on the whole host: with "a.test" listed, "b.a.test" is refused, so each
    // subdomain needs its own entry.
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) return "the host " + host + " is not the partner's";
    return std::nullopt;
}
