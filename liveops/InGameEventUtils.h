#pragma once

#include "engine/core/Math.h"
#include "foundation/ItemId.h"
#include "liveops/EventMenuButtonVisualData.h"
#include "sdk/liveops/InAppMessage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace InGameEvents {

class IDynamicUIGroupData;

// What the LiveOps events share: the rewards a message grants, its
// eligibility, the choice of the rewards notice, and the builders of the popup
// and home-button data. Every number of a message passes the game's checks
// here: a reward amount must be positive and is capped at the record's bound.
class InGameEventUtils {
public:
    // Every custom button's rewards, in button order; empty without a custom template.
    static std::vector<Design::Item> GetAllItemRewards(const sdk::InAppMessage& message);
    static std::vector<Design::Item> GetItemRewards(const sdk::InAppMessage& message, const std::string& buttonId);
    static std::vector<Design::Item> GetItemRewards(const sdk::InAppCustomButton& button);
    static std::vector<Design::Item> GetItemRewards(const sdk::Resource& resource);

    // True when the message has an eligibility limit and its uses left, less
    // the uses spent here and not yet confirmed, are 0 or fewer.
    static bool IsInAppMessageOutOfEligibility(const sdk::InAppMessage& message);
    static bool NeedShowRewardsDetail(const sdk::InAppMessage& message);

    static std::string GetUITemplateId(const sdk::InAppMessage& message);
    // The popup data of the message's template; null (and a log line) for a key outside the three.
    static std::shared_ptr<IDynamicUIGroupData> CreateDynamicUIGroupData(const sdk::InAppMessage& message);
    // One of the three data records, with the message's common fields.
    template <class T>
    static std::shared_ptr<T> CreateDUIData(const sdk::InAppMessage& message);
    static EventMenuButtonVisualData CreateEventMenuButtonVisualData(const sdk::InAppMessage& message);

    // A JSON array of exactly two numbers, e.g. "[120, -40]".
    static bool TryParsePosition(std::string_view text, engine::Vector2& position);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", the "#" optional; `color` starts as opaque white.
    static bool TryParseColor(std::string_view text, engine::Color& color);
    // A progression number as a whole 32-bit number: the fraction dropped, the range saturated.
    static int ToWhole(double value);
};

} // namespace InGameEvents
