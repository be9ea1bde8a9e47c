/*
 * Raises counts in a loaded record that lie below their lower bound, in place, and returns a text
 * for each one it raised. Clamp walks the record from the plain fields through the secured,
 * subscription and tracking parts, handing fields to a local Clamper that compares, notes the
 * change and then writes it. A value at or above its bound is left alone, so a second pass over
 * the same record returns an empty list. Nothing is logged or saved here.
 */
#include "foundation/userdata/SavedCounts.h"

#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"

#include <cstdint>

namespace {

// Lives for one Clamp call; the texts collect in the order the fields are visited.
class Clamper {
public:
    // N is deduced from both `value` and `lowest`, so their types must match exactly. That is why
    // the 64-bit fields below pass int64_t{0}: a plain 0 would not compile.
    template <class N>
    void AtLeast(N& value, N lowest, const std::string& name) {
        if (value >= lowest) return;
        // Built before the assignment, because the text needs the old value.
        moved.push_back(name + " " + std::to_string(value) + " -> " + std::to_string(lowest));
        value = lowest;
    }
    // Every entry of a list by its key: "Boosters[UNDO].Amount".
    template <class Entry, class Key, class N>
    void EachAtLeast(std::vector<Entry>& entries, Key key, N Entry::*count, N lowest, const std::string& name,
                     const char* countName) {
        // The member pointer picks the count inside the entry. A booster UNDO holding -2 is
        // reported as "SecuredData.Boosters[UNDO].Amount -2 -> 0".
        for (Entry& entry : entries) AtLeast(entry.*count, lowest, name + "[" + key(entry) + "]." + countName);
    }
    std::vector<std::string> moved;
};

} // namespace

std::vector<std::string> SavedCounts::Clamp(TilvaroUserData& record) {
    Clamper c;
    c.AtLeast(record.CurrentLevel, 0, "CurrentLevel");
    c.AtLeast(record.CurrentDifficultyIndex, 0, "CurrentDifficultyIndex");
    c.AtLeast(record.WinStreak, 0, "WinStreak");
    c.AtLeast(record.LoseStreak, 0, "LoseStreak");
    // Without daily puzzle data there is no count to check.
    if (record.DailyPuzzleData) c.AtLeast(record.DailyPuzzleData->RandomLevel, 0, "DailyPuzzleData.RandomLevel");

    SecuredData& secured = record.SecuredData;
    // The bound is 1, not 0, because this is the next level to play: a stored -4 becomes 1, which
    // GetJourneyLevelCompleted then reports as 0 completed.
    c.AtLeast(secured.JourneyLevel, 1, "SecuredData.JourneyLevel");
    c.AtLeast(secured.SkipAdTickets, 0, "SecuredData.SkipAdTickets");
    c.AtLeast(secured.Coin, 0, "SecuredData.Coin");
    c.AtLeast(secured.PendingCoin, 0, "SecuredData.PendingCoin");
    c.AtLeast(secured.NoAdsLimitedTimeData.PendingSeconds, int64_t{0}, "SecuredData.NoAdsLimitedTimeData.PendingSeconds");
    c.EachAtLeast(secured.Boosters, [](const BoosterItem& b) { return EnumText::Name(b.Id); }, &BoosterItem::Amount, 0,
                  "SecuredData.Boosters", "Amount");
    using UserDataPack::Structures::RestorableItemData;
    c.EachAtLeast(secured.RestorableItems, [](const RestorableItemData& r) { return EnumText::Name(r.ItemId); },
                  &RestorableItemData::Amount, 0, "SecuredData.RestorableItems", "Amount");

    c.EachAtLeast(record.SubscriptionData.ActiveSubscriptions, [](const SubscriptionUserData& s) { return s.SubscriptionId; },
                  &SubscriptionUserData::UnRewardRemainDays, 0, "SubscriptionData.ActiveSubscriptions", "UnRewardRemainDays");

    CustomTrackingData& tracking = record.TrackingData;
    c.EachAtLeast(tracking.ShopItemBoughtTimesData, [](const ShopItemBoughtTimes& t) { return t.ShopItemId; },
                  &ShopItemBoughtTimes::Times, 0, "TrackingData.ShopItemBoughtTimesData", "Times");
    c.EachAtLeast(tracking.SubscriptionBoughtTimesData, [](const SubscriptionBoughtTimes& t) { return t.SubscriptionId; },
                  &SubscriptionBoughtTimes::Times, 0, "TrackingData.SubscriptionBoughtTimesData", "Times");
    c.EachAtLeast(tracking.OthersIapBoughtTimesData, [](const KeyValueInt& t) { return t.Key; }, &KeyValueInt::Value, 0,
                  "TrackingData.OthersIapBoughtTimesData", "Value");
    c.EachAtLeast(tracking.CouponsShowed, [](const CouponShowedData& t) { return t.UniqueId; }, &CouponShowedData::ShowedTimes, 0,
                  "TrackingData.CouponsShowed", "ShowedTimes");
    c.EachAtLeast(tracking.CouponsClaimed, [](const CouponClaimedData& t) { return t.CouponId; },
                  &CouponClaimedData::ClaimedTimes, 0, "TrackingData.CouponsClaimed", "ClaimedTimes");
    c.EachAtLeast(tracking.PlaytimesData, [](const Playtimes& t) { return EnumText::Name(t.Mode); }, &Playtimes::Times, 0,
                  "TrackingData.PlaytimesData", "Times");
    c.AtLeast(tracking.FirstOpenDate, int64_t{0}, "TrackingData.FirstOpenDate");
    c.AtLeast(tracking.LastOpenDate, int64_t{0}, "TrackingData.LastOpenDate");
    // `moved` is a member of a local, not a local itself, so without std::move the return would
    // copy the list.
    return std::move(c.moved);
}
