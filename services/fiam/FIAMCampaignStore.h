#pragma once

#include "services/fiam/ImageOnlyPopupData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file format of the stored campaigns ("stored_fiam_campaigns.json"):
// {"Campaigns": [...]} with each campaign's buttons and metadata under fixed
// names, in a fixed order. The file is outside input once written: reading
// keeps every well-formed campaign and drops the rest.
class FIAMCampaignStore {
public:
    // A store file holds a handful of campaigns.
    static constexpr size_t MaxFileBytes = 512 * 1024;
    // A damaged duration never keeps a campaign for good: past this it is not a duration.
    static constexpr double MaxDurationHours = 24.0 * 366 * 10;

    static std::string Write(const std::vector<ImageOnlyPopupData>& campaigns);
    // A null root or list is an empty store; entries that are not campaigns
    // are left out (counted in `dropped` when given).
    static std::vector<ImageOnlyPopupData> Read(const nlohmann::json& root, size_t* dropped = nullptr);

    // ISO 8601 UTC with seven fractional digits and "Z".
    static std::string FormatUtc(const DateTime& time);
    // Up to seven fractional digits; the "Z" is required.
    static std::optional<DateTime> ParseUtc(std::string_view text);
};
