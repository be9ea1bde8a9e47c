/*
 * Looks up attribution tokens by role in a JSON object that is loaded on first use and replaced by
 * Reload.
 */
#include "services/AdjustTokens.h"

#include "sdk/core/SdkSettings.h"

namespace {
nlohmann::json& Tokens() {
    static nlohmann::json tokens;
    static bool loaded = false;
    if (!loaded) {
        // Set first, since Reload calls Tokens() again to store its result.
        loaded = true;
        AdjustTokens::Reload();
    }
    return tokens;
}
} // namespace

void AdjustTokens::Reload() {
    auto settings = sdk::SdkSettings::Load("attribution");
    auto it = settings.find("Tokens");
    Tokens() = it != settings.end() && it->is_object() ? *it : nlohmann::json::object();
}

std::string AdjustTokens::Get(const std::string& role) { return sdk::SdkSettings::Text(Tokens(), role); }
