/*
 * Reads the launch settings from a JSON asset and checks each value by itself, so one bad entry
 * costs just its own default. Load fetches the text and Parse turns it into settings; a root that
 * is not an object gives the defaults.
 */
#include "screens/loading/LoadingSettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/services/HttpUrl.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* Tag = "[LoadingSettings] ";

// Leaves the target untouched when the key is missing or its value is not text, so the target must
// already hold its default.
void ReadText(const nlohmann::json& root, const char* key, std::string& target) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_string()) target = it->get<std::string>();
    else engine::Log::Error(std::string(Tag) + "\"" + key + "\" is not text; the default is kept");
}
} // namespace

LoadingSettings LoadingSettings::Load() {
    std::optional<std::string> text = engine::Assets::ReadText(AssetName);
    if (!text) return {};
    return Parse(*text);
}

LoadingSettings LoadingSettings::Parse(std::string_view json) {
    LoadingSettings settings;
    nlohmann::json root = engine::ReadBoundedJsonValue(json);
    if (!root.is_object()) {
        engine::Log::Error(std::string(Tag) + "the settings are not a JSON object; the defaults are used");
        return settings;
    }
    if (auto it = root.find("MaxLoadingTime"); it != root.end()) {
        // The 0 for other types just avoids a failing conversion; the type is tested again below.
        // The limits are included: 0.5 and 60 pass, while 0.4, 61 and the text "5" keep the
        // default.
        const double seconds = it->is_number() ? it->get<double>() : 0;
        if (it->is_number() && seconds >= MinMaxLoadingTime && seconds <= MaxMaxLoadingTime)
            settings.MaxLoadingTime = static_cast<float>(seconds);
        else
            engine::Log::Error(std::string(Tag) + "\"MaxLoadingTime\" must be a number of seconds from 0.5 to 60; " +
                               "the default is kept");
    }
    ReadText(root, "BuildVersion", settings.BuildVersion);
    ReadText(root, "BuildNumber", settings.BuildNumber);
    // Read into a local, so a refused address does not reach the settings.
    std::string url;
    ReadText(root, "StorePageUrl", url);
    // Only a web page: the address is handed to the system's opener.
    if (std::optional<std::string> refusal = url.empty() ? std::nullopt : engine::HttpUrl::Refusal(url)) {
        engine::Log::Error(std::string(Tag) + "\"StorePageUrl\" is refused (" + *refusal + "); it is ignored");
        url.clear();
    }
    settings.StorePageUrl = url;
    return settings;
}
