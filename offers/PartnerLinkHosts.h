#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a partner's link may send the player: https only, to one of the hosts
// the build's settings name for that partner (assets/settings/partner_links.json
// "Hosts"). A link from remote values that points anywhere else is refused.
class PartnerLinkHosts {
public:
    // The hosts named for `partner` ("Almedia", "Fluent", "Vybs"), lower case.
    static std::vector<std::string> ForPartner(std::string_view partner);

    // nullopt when `url` may be opened for a partner with these hosts, else why not.
    static std::optional<std::string> Refusal(std::string_view url, const std::vector<std::string>& hosts);

    // The host of an absolute URL, lower case; empty when there is none or it carries user info.
    static std::string HostOf(std::string_view url);
};
