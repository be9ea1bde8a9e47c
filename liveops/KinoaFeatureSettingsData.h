#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

// One entry of a LiveOps feature setting. Entries are JSON objects told apart
// by their "$type"; a type the game does not know reads as this plain entry,
// which carries nothing.
class KinoaFeatureSettingsData {
public:
    virtual ~KinoaFeatureSettingsData() = default;
    virtual std::string TypeName() const { return {}; }

    // Every entry of a setting's data, in order (an entry that is not an object is skipped).
    static std::vector<std::unique_ptr<KinoaFeatureSettingsData>> ParseEntries(const nlohmann::json& data);
};
