#pragma once

#include "foundation/time/TimeSpan.h"
#include "services/fiam/ImageOnlyPopupData.h"

#include <string>
#include <string_view>

// The rules over stored campaigns that the home-screen buttons and the
// event-popup scheduler share: purchase limit, remaining time, availability
// and the re-show interval (read from the campaign's CustomParams,
// "Key:number" pieces separated by ";").
class FIAMDataUtils {
public:
    static bool IsAvailable(const ImageOnlyPopupData& data);
    static bool HasPurchaseLimit(const ImageOnlyPopupData& data, int& limit);
    static bool IsIapPurchaseType(const ImageOnlyPopupData& data);
    // The record's counter key of the campaign's purchases.
    static std::string GetTrackPurchasedId(const ImageOnlyPopupData& data);
    static std::string GetTrackPurchasedId(const Metadata& metadata, const std::string& productId);
    // True when the campaign has a duration; `remaining` is zero without a received time.
    static bool HasLimitedTime(const ImageOnlyPopupData& data, TimeSpan& remaining);
    // 0 unless a purchase campaign, which is always limited (to 1 by default).
    static int GetPurchaseLimit(const ImageOnlyPopupData& data);
    static int GetPurchaseLimit(std::string_view customData);
    static bool HasRepresentConfig(const ImageOnlyPopupData& data, int& levels);
    // -1 when the campaign asks for no re-show.
    static int GetLevelsRepresent(const ImageOnlyPopupData& data);
    // Negative after the end; zero when the duration or received time is missing.
    static TimeSpan GetRemainingTime(const ImageOnlyPopupData& data);
    // The product a button parameter names: the part before the first ";".
    static std::string ProductIdOf(std::string_view param);

private:
    // The whole number of the first piece that contains `key`; none when that piece is not "key:number".
    static std::optional<int> ReadParam(std::string_view customData, std::string_view key);
};
