#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class GameConfigController;

// The remote keys of GameConfigController with the field each one fills, in
// the order they are copied.
class GameConfigKeys {
public:
    using TextField = std::string GameConfigController::*;
    using FlagField = bool GameConfigController::*;
    using NumberField = int32_t GameConfigController::*;

    struct Key {
        std::string_view Name;
        std::variant<TextField, FlagField, NumberField> Field;
    };

    static constexpr std::string_view RvAdUnitsKey = "android_rv_ad_units";

    static std::span<const Key> All();
};
