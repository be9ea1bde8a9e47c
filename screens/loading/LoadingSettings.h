#pragma once

#include <optional>
#include <string>
#include <string_view>

// The first scene's design-time values, read from "settings/Loading.json":
// the bound of every loading wait, the build's version shown on the loading
// screen and the store page the update notice sends the player to.
struct LoadingSettings {
    static constexpr std::string_view AssetName = "settings/Loading.json";
    static constexpr float DefaultMaxLoadingTime = 5.f;
    // A bound of zero or less would skip every wait; more than a minute keeps a player staring at a bar.
    static constexpr float MinMaxLoadingTime = 0.5f;
    static constexpr float MaxMaxLoadingTime = 60.f;

    float MaxLoadingTime = DefaultMaxLoadingTime;
    std::string BuildVersion = "1.0.0";
    std::string BuildNumber = "1";
    // Empty when the setting is missing or not an http(s) address.
    std::string StorePageUrl;

    // The shipped settings; the values above (logged) when the asset is missing or malformed.
    static LoadingSettings Load();
    // Members that are missing keep their default; a refused value is logged and keeps it too.
    static LoadingSettings Parse(std::string_view json);
};
