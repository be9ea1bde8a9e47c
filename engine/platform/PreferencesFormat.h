#pragma once

#include "engine/platform/Preferences.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The preferences file: {"version": 1, "entries": {"<key>": {"type": "int"|"float"|"string", "value": ...}}}.
// Each entry names its type so a reload gives back exactly what was set. Floats that
// JSON cannot hold (NaN, infinities) are written as the strings "NaN", "Infinity", "-Infinity".
class PreferencesFormat {
public:
    static constexpr int Version = 1;
    // Far above what the game keeps there; a bigger file is not a preferences file.
    static constexpr size_t MaxFileBytes = 8u << 20;

    static std::string Write(const Preferences::Values& values);

    // The whole file is refused on the first fault, with the reason set.
    static std::optional<Preferences::Values> Read(std::string_view text, std::string& reason);

    static bool IsUtf8(std::string_view text);
};

} // namespace engine
