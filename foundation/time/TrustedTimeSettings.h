#pragma once

#include <string>
#include <string_view>

// Where trusted time comes from: two addresses of one public web site whose
// answers carry a "date" header, and how long a request may take. Read from
// the settings asset; both requests go over HTTPS (plain HTTP only to this
// machine, for local servers), and the time-out is kept short because the
// start-up request blocks the first frame.
class TrustedTimeSettings {
public:
    static constexpr std::string_view AssetName = "settings/TrustedTime.json";
    static constexpr std::string_view DefaultUrl = "https://www.google.com/generate_204";
    static constexpr double DefaultTimeoutSeconds = 3;
    static constexpr double MinTimeoutSeconds = 0.5;
    static constexpr double MaxTimeoutSeconds = 5;

    std::string StartupUrl{DefaultUrl};
    std::string RefreshUrl{DefaultUrl};
    double TimeoutSeconds = DefaultTimeoutSeconds;

    // The shipped settings; the defaults (logged) when the asset is missing or malformed.
    static TrustedTimeSettings Load();
    // Members that are missing keep their default; a refused address or a bad
    // time-out is logged and replaced by the default.
    static TrustedTimeSettings Parse(std::string_view json);

    // https, or http to a loopback host.
    static bool IsAllowedUrl(std::string_view url);
};
