/*
 * Reads a service's settings and looks up typed members so that a missing file, missing key or
 * wrong type ends in a default instead of an exception.
 */
#include "sdk/core/SdkSettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace sdk {

nlohmann::json SdkSettings::Load(std::string_view service) {
    const std::string name = "settings/" + std::string(service) + ".json";
    if (!engine::Assets::Exists(name)) return nlohmann::json::object();
    auto text = engine::Assets::ReadText(name);
    // A file that exists but cannot be read looks the same to the caller as a missing one.
    if (!text) return nlohmann::json::object();
    auto parsed = engine::ReadBoundedJsonValue(*text);
    if (!parsed.is_object()) {
        engine::Log::Error("[SdkSettings] Load: " + std::string(service) + " settings are not a JSON object");
        return nlohmann::json::object();
    }
    return parsed;
}

std::string SdkSettings::Text(const nlohmann::json& settings, std::string_view key) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double SdkSettings::Number(const nlohmann::json& settings, std::string_view key, double fallback) {
    auto it = settings.find(key);
    // Integers count as numbers, so 5 gives 5.0, but the text "5" gives the fallback.
    return it != settings.end() && it->is_number() ? it->get<double>() : fallback;
}

bool SdkSettings::Flag(const nlohmann::json& settings, std::string_view key, bool fallback) {
    auto it = settings.find(key);
    // Only true and false count; 1 or "true" gives the fallback.
    return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

} // namespace sdk
