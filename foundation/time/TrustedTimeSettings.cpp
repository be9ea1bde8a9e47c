#include "foundation/time/TrustedTimeSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

void ReadUrl(const nlohmann::json& root, const char* name, std::string& target) {
    auto found = root.find(name);
    if (found == root.end()) return;
    if (!found->is_string() || !TrustedTimeSettings::IsAllowedUrl(found->get<std::string>())) {
        engine::Log::Error(std::string("[TrustedTimeSettings] Parse: ") + name +
                           " must be an https address; the default is used");
        return;
    }
    target = found->get<std::string>();
}
} // namespace

bool TrustedTimeSettings::IsAllowedUrl(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    if (!StartsWithNoCase(url, "http://")) return false;
    std::string_view rest = url.substr(7);
    static constexpr std::array<std::string_view, 3> loopback = {"127.0.0.1", "localhost", "[::1]"};
    return std::any_of(loopback.begin(), loopback.end(), [rest](std::string_view host) {
        if (!StartsWithNoCase(rest, host)) return false;
        return rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/';
    });
}

TrustedTimeSettings TrustedTimeSettings::Parse(std::string_view json) {
    TrustedTimeSettings settings;
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Error("[TrustedTimeSettings] Parse: not a JSON object; the defaults are used");
        return settings;
    }
    ReadUrl(root, "StartupUrl", settings.StartupUrl);
    ReadUrl(root, "RefreshUrl", settings.RefreshUrl);
    if (auto found = root.find("TimeoutSeconds"); found != root.end()) {
        if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() <= 0) {
            engine::Log::Error("[TrustedTimeSettings] Parse: TimeoutSeconds must be a positive number; the default is used");
        } else {
            settings.TimeoutSeconds = std::clamp(found->get<double>(), MinTimeoutSeconds, MaxTimeoutSeconds);
        }
    }
    return settings;
}

TrustedTimeSettings TrustedTimeSettings::Load() {
    std::optional<std::string> text = engine::Assets::ReadText(AssetName);
    if (!text) {
        engine::Log::Error("[TrustedTimeSettings] Load: no settings; the defaults are used");
        return TrustedTimeSettings();
    }
    return Parse(*text);
}
