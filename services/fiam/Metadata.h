#pragma once

#include "foundation/time/DateTime.h"

#include <optional>
#include <string>

// One image-only campaign as the game sees it. Once its picture is cached,
// the stored copy's ImageUrl is the local file's absolute path.
struct Metadata {
    std::string CampaignName;
    std::string ImageUrl;
    std::optional<std::string> Rewards;
    std::optional<std::string> IconUrl;
    std::optional<std::string> CustomParams;
    // Hours after ReceivedAtUtc the campaign stays available; none is no limit.
    std::optional<double> CampaignDurationInHours;
    // When the message arrived, by the device clock (UTC).
    std::optional<DateTime> ReceivedAtUtc;

    bool operator==(const Metadata&) const = default;
};
