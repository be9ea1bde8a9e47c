/*
 * Looks up discount products and turns description templates into display text. The description
 * getters pass each text to the virtual ReplaceAllItemMarks, which chooses the mark delimiters and
 * leaves the work to ReplaceMarks. That goes through the rewards and swaps each one's mark for its
 * amount, raised by the bonus if there is one. The stored templates stay unchanged, as the texts
 * are copied.
 */
#include "foundation/design/ShopItem.h"

#include "foundation/utils/EnumText.h"
#include "foundation/utils/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Design {

namespace {

void ReplaceEvery(std::string& text, std::string_view mark, std::string_view replacement) {
    // An empty mark would be found at every position and the loop would never end.
    if (mark.empty()) return;
    size_t at = 0;
    while ((at = text.find(mark, at)) != std::string::npos) {
        text.replace(at, mark.size(), replacement);
        // Continues behind the inserted text, so a mark inside the replacement is not replaced
        // again.
        at += replacement.size();
    }
}

// amount + trunc(amount x bonus), kept inside 32 bits for absurd bonuses.
int32_t WithBonus(int32_t amount, float bonusPercent) {
    // The bonus is a fraction despite its name: 5 with 0.5 gives 2.5, cut to 2, for a total of 7.
    // An infinite or NaN result adds nothing.
    double extra = std::trunc(static_cast<double>(static_cast<float>(amount) * bonusPercent));
    double total = static_cast<double>(amount) + (std::isfinite(extra) ? extra : 0.0);
    // Clamped as a double, because casting a value outside int32_t's range is undefined.
    total = std::clamp(total, static_cast<double>(std::numeric_limits<int32_t>::min()),
                       static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(total);
}

} // namespace

std::string ShopItem::GetDiscountProductId(std::string_view couponId) const {
    // With several entries for one coupon the first wins.
    for (const auto& discount : DiscountProductIds)
        if (discount.CouponId == couponId) return discount.AndroidProductId;
    return {};
}

std::vector<std::string> ShopItem::GetAllDiscountProductIds() const {
    std::vector<std::string> out;
    for (const auto& discount : DiscountProductIds) out.push_back(discount.AndroidProductId);
    return out;
}

std::vector<std::string> ShopItem::GetAllDescriptions(float bonusPercent, std::string_view originColor,
                                                      std::string_view bonusColor, float bonusSizePercent) const {
    std::vector<std::string> out;
    for (const std::string& text : Descriptions)
        out.push_back(ReplaceAllItemMarks(text, bonusPercent, originColor, bonusColor, bonusSizePercent));
    return out;
}

std::vector<std::string> ShopItem::GetAllDescriptionsPopup(float bonusPercent, std::string_view originColor,
                                                           std::string_view bonusColor, float bonusSizePercent) const {
    // The fallback is decided for the whole list, not text by text, and goes through the virtual
    // getter, so an override of it applies here too.
    if (DescriptionsPopup.empty()) return GetAllDescriptions(bonusPercent, originColor, bonusColor, bonusSizePercent);
    std::vector<std::string> out;
    for (const std::string& text : DescriptionsPopup)
        out.push_back(ReplaceAllItemMarks(text, bonusPercent, originColor, bonusColor, bonusSizePercent));
    return out;
}

std::string ShopItem::ReplaceAllItemMarks(std::string text, float bonusPercent, std::string_view originColor,
                                          std::string_view bonusColor, float bonusSizePercent) const {
    return ReplaceMarks(std::move(text), "{", "}", bonusPercent, originColor, bonusColor, bonusSizePercent);
}

std::string ShopItem::ReplaceMarks(std::string text, std::string_view open, std::string_view close, float bonusPercent,
                                   std::string_view originColor, std::string_view bonusColor,
                                   float bonusSizePercent) const {
    for (const Item& reward : ItemsReward) {
        // Marks naming no reward of this item stay in the text. If two rewards share an id, the
        // first fills all its marks and the second finds none.
        std::string mark = std::string(open) + EnumText::Name(reward.Id) + std::string(close);
        std::string replacement = std::to_string(reward.Amount);
        if (bonusPercent > 0) {
            // An amount of 4 with a bonus of 0.5 shows a struck-through (4) followed by a bold 6.
            replacement = "<color=" + std::string(originColor) + "><s>(" + std::to_string(reward.Amount) +
                          ")</s></color> <b><size=" + NumberText::Float(bonusSizePercent) + "%><color=" +
                          std::string(bonusColor) + ">" + std::to_string(WithBonus(reward.Amount, bonusPercent)) +
                          "</color></size></b>";
        }
        ReplaceEvery(text, mark, replacement);
    }
    return text;
}

} // namespace Design
