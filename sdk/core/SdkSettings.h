#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace sdk {

// Build settings of the outside services: one JSON object per service in
// assets/settings/<service>.json. Values are keys, tokens and ids, so they are
// never written to the log; only the service's name and what went wrong are.
class SdkSettings {
public:
    // The service's object; an empty object when the file is missing or not an object.
    static nlohmann::json Load(std::string_view service);

    // A member as text; empty when missing or not text.
    static std::string Text(const nlohmann::json& settings, std::string_view key);
    static double Number(const nlohmann::json& settings, std::string_view key, double fallback);
    static bool Flag(const nlohmann::json& settings, std::string_view key, bool fallback);
};

} // namespace sdk
