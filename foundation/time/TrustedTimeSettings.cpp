/*
 * Builds the clock's settings by starting from the defaults and overwriting each member that
 * passes its own check. One bad member therefore does not cost the others, and callers get a
 * usable object whether or not the asset could be read.
 */
#include "foundation/time/TrustedTimeSettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/services/HttpUrl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {
void ReadUrl(const nlohmann::json& root, const char* name, std::string& target) {
    auto found = root.find(name);
    if (found == root.end()) return;
    // The type test must come first, since get<std::string>() throws on a JSON value of another
    // type. On refusal the target is not touched and so keeps its default.
    if (!found->is_string() || !TrustedTimeSettings::IsAllowedUrl(found->get<std::string>())) {
        engine::Log::Error(std::string("[TrustedTimeSettings] Parse: ") + name +
                           " must be an https address; the default is used");
        return;
    }
    target = found->get<std::string>();
}
} // namespace

// FetchRefusal gives a reason when the address is refused, so an empty answer means allowed.
bool TrustedTimeSettings::IsAllowedUrl(std::string_view url) { return !engine::HttpUrl::FetchRefusal(url); }

TrustedTimeSettings TrustedTimeSettings::Parse(std::string_view json) {
    TrustedTimeSettings settings;
    nlohmann::json root = engine::ReadBoundedJsonValue(json);
    if (!root.is_object()) {
        engine::Log::Error("[TrustedTimeSettings] Parse: not a JSON object; the defaults are used");
        return settings;
    }
    ReadUrl(root, "StartupUrl", settings.StartupUrl);
    ReadUrl(root, "RefreshUrl", settings.RefreshUrl);
    if (auto found = root.find("TimeoutSeconds"); found != root.end()) {
        // is_number() guards the get<double>() calls, which would throw on text. Zero and negative
        // numbers count as errors here and are not clamped.
        if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() <= 0) {
            engine::Log::Error("[TrustedTimeSettings] Parse: TimeoutSeconds must be a positive number; the default is used");
        } else {
            // Positive values out of range are pulled in without a log line: 0.2 becomes 0.5 and
            // 30 becomes 5.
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
