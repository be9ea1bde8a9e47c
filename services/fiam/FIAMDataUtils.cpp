/*
 * Answers questions about one campaign from its own fields, the device clock and the recorded
 * purchase counts. ReadParam scans the CustomParams text; the number getters turn a missing entry
 * into a default, and the yes-or-no methods test that default. IsAvailable joins the purchase rule
 * and the time rule, and both must pass.
 */
#include "services/fiam/FIAMDataUtils.h"

#include "foundation/time/DeviceClock.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/RemoteNumbers.h"

#include <algorithm>
#include <limits>

// The first piece that contains the key decides, and later pieces are not consulted even when it
// is malformed. With "RepresentAfterXLevels:5;PurchaseLimit:3" and "PurchaseLimit", the first
// piece ends at 23, the scan resumes at 24, and the text after the colon gives 3.
// "PurchaseLimit:3:4" gives none.
std::optional<int> FIAMDataUtils::ReadParam(std::string_view customData, std::string_view key) {
    size_t start = 0;
    while (start <= customData.size()) {
        size_t end = customData.find(';', start);
        if (end == std::string_view::npos) end = customData.size();
        const std::string_view piece = customData.substr(start, end - start);
        if (piece.find(key) != std::string_view::npos) {
            const size_t colon = piece.find(':');
            if (colon == std::string_view::npos || piece.find(':', colon + 1) != std::string_view::npos)
                return std::nullopt;
            std::optional<int64_t> value = RemoteNumbers::FromText(piece.substr(colon + 1),
                                                                   std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max());
            if (!value) return std::nullopt;
            return static_cast<int>(*value);
        }
        if (end == customData.size()) break;
        start = end + 1;
    }
    return std::nullopt;
}

std::string FIAMDataUtils::ProductIdOf(std::string_view param) {
    return std::string(param.substr(0, param.find(';')));
}

bool FIAMDataUtils::IsIapPurchaseType(const ImageOnlyPopupData& data) {
    return data.OkButton && data.OkButton->ActionType == PopupButtonActionType::Purchase;
}

// Campaign "Spring" with product "pack" gives "Spring_pack_PurchasedTimes". IsAvailable looks
// counts up under this exact text, so a changed format would no longer find those recorded before.
std::string FIAMDataUtils::GetTrackPurchasedId(const Metadata& metadata, const std::string& productId) {
    if (productId.empty()) return metadata.CampaignName + "_PurchasedTimes";
    return metadata.CampaignName + "_" + productId + "_PurchasedTimes";
}

std::string FIAMDataUtils::GetTrackPurchasedId(const ImageOnlyPopupData& data) {
    const std::string product =
        IsIapPurchaseType(data) ? ProductIdOf(data.OkButton->ActionParam.value_or("")) : std::string();
    return GetTrackPurchasedId(data.Metadata, product);
}

int FIAMDataUtils::GetPurchaseLimit(std::string_view customData) { return ReadParam(customData, "PurchaseLimit").value_or(0); }

// A missing, zero or negative number becomes 1 for a purchase campaign, so 0 is left to mean "not
// a purchase campaign".
int FIAMDataUtils::GetPurchaseLimit(const ImageOnlyPopupData& data) {
    if (!IsIapPurchaseType(data)) return 0;
    return std::max(1, GetPurchaseLimit(data.Metadata.CustomParams.value_or("")));
}

bool FIAMDataUtils::HasPurchaseLimit(const ImageOnlyPopupData& data, int& limit) {
    limit = GetPurchaseLimit(data);
    return limit > 0;
}

int FIAMDataUtils::GetLevelsRepresent(const ImageOnlyPopupData& data) {
    return ReadParam(data.Metadata.CustomParams.value_or(""), "RepresentAfterXLevels").value_or(-1);
}

// Zero is a valid interval; only negative values count as no setting.
bool FIAMDataUtils::HasRepresentConfig(const ImageOnlyPopupData& data, int& levels) {
    levels = GetLevelsRepresent(data);
    return levels >= 0;
}

// A campaign of 1.5 hours received at 10:00 ends 5400 seconds later, so at 11:00 half an hour
// remains.
TimeSpan FIAMDataUtils::GetRemainingTime(const ImageOnlyPopupData& data) {
    const Metadata& m = data.Metadata;
    if (!m.CampaignDurationInHours || !m.ReceivedAtUtc) return TimeSpan(0);
    return m.ReceivedAtUtc->AddSeconds(*m.CampaignDurationInHours * 3600.0) - DeviceClock::UtcNow();
}

bool FIAMDataUtils::HasLimitedTime(const ImageOnlyPopupData& data, TimeSpan& remaining) {
    if (!data.Metadata.CampaignDurationInHours) return false;
    remaining = data.Metadata.ReceivedAtUtc ? GetRemainingTime(data) : TimeSpan(0);
    return true;
}

// With a limit of 1, one recorded purchase is enough to close the campaign. A remaining time of
// exactly zero counts as ended, which also closes a campaign that has a duration but no received
// time.
bool FIAMDataUtils::IsAvailable(const ImageOnlyPopupData& data) {
    int limit = 0;
    if (HasPurchaseLimit(data, limit) &&
        TilvaroUserData::Instance().TrackingData.GetOthersIapBoughtTimes(GetTrackPurchasedId(data)) >= limit)
        return false;
    TimeSpan remaining(0);
    if (HasLimitedTime(data, remaining) && remaining.Ticks() <= 0) return false;
    return true;
}
