/*
 * Builds typed setting entries from a JSON array, choosing the class by each object's "$type".
 */
#include "liveops/KinoaFeatureSettingsData.h"

#include "liveops/KinoaShopSettingsData.h"

namespace {
// A missing "$type", or one that is not text, reads as empty instead of throwing.
std::string TypeOf(const nlohmann::json& entry) {
    auto it = entry.find("$type");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::vector<std::unique_ptr<KinoaFeatureSettingsData>> KinoaFeatureSettingsData::ParseEntries(const nlohmann::json& data) {
    std::vector<std::unique_ptr<KinoaFeatureSettingsData>> out;
    // Data that is not an array gives an empty list, not an error.
    if (!data.is_array()) return out;
    for (const auto& entry : data) {
        if (!entry.is_object()) continue;
        if (TypeOf(entry) == KinoaShopSettingsData::Discriminator)
            out.push_back(std::make_unique<KinoaShopSettingsData>(KinoaShopSettingsData::FromJson(entry)));
        else
            out.push_back(std::make_unique<KinoaFeatureSettingsData>());
    }
    return out;
}
