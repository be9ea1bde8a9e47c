/*
 * Turns store reports into subscription entries and pays rewards for the time held.
 * UpdateSubscription looks up the designed subscription, then either activates its entry and calls
 * ProcessReward, or switches the entry off, which settles what is due first. LastTimeReward ties
 * these steps together: payments are counted from it and move it forward, so days already paid are
 * not counted again. When trusted time is missing it stays where it is, and the days remain owed
 * for a later check.
 */
#include "foundation/userdata/SubscriptionHolder.h"

#include "engine/core/Log.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/ScoreMultiplierData.h"
#include "foundation/userdata/SubscriptionRewardHooks.h"
#include "foundation/userdata/TilvaroUserData.h"

#include <algorithm>
#include <optional>

namespace {
Design::SubscriptionData* Catalogue() {
    Design::DesignData* design = Design::DesignData::Instance();
    // Null before the design data exists; callers then leave the entries as they are.
    return design != nullptr ? design->SubscriptionData.get() : nullptr;
}

// Absent or unreadable dates read as none: the record's reading of such text
// is year 1, which would make decades of rewards due.
std::optional<DateTime> ReadDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const DateTime date = TimeUtils::ToDateTime(text);
    if (date == DateTime::MinValue()) return std::nullopt;
    return date;
}

// Rewards are owed from the last payment, or from the period's start when
// the entry has none.
std::optional<DateTime> PaidUntil(const SubscriptionUserData& entry) {
    // A last payment date that cannot be read also falls through to the period's start.
    if (auto paid = ReadDate(entry.LastTimeReward)) return paid;
    return ReadDate(entry.ActiveDate);
}

// Where payments continue in a new period. The unpaid held time of the old
// period carries over whole; a lapse between the old expiry and the new
// start is not held and is skipped; time both periods cover counts once.
DateTime CarriedRewardStart(const SubscriptionUserData& entry, DateTime newActiveDate) {
    const std::optional<DateTime> paid = PaidUntil(entry);
    if (!paid) return newActiveDate;
    const std::optional<DateTime> oldExpiry = ReadDate(entry.ExpiredDate);
    // The later of the two dates guards against a payment mark past the old expiry; the result is
    // then simply the new start.
    const DateTime heldUntil = oldExpiry ? std::max(*oldExpiry, *paid) : *paid;
    // The new period begins before the old held time ends, so counting goes on from the last
    // payment without a gap.
    if (newActiveDate <= heldUntil) return *paid;
    // Moves the mark forward by the length of the lapse. Paid up to day 28, expired on day 30 and
    // restarted on day 35, it becomes 28 + 5 = day 33, which leaves the 2 unpaid days owed before
    // the new start.
    return paid->Add(newActiveDate - heldUntil);
}
} // namespace

SubscriptionUserData* SubscriptionHolder::Find(std::string_view subscriptionId) {
    for (SubscriptionUserData& entry : ActiveSubscriptions)
        if (entry.SubscriptionId == subscriptionId) return &entry;
    return nullptr;
}

bool SubscriptionHolder::UpdateSubscription(const sdk::StoreSdk::SubscriptionInfo& report, const std::string& receipt) {
    Design::SubscriptionData* catalogue = Catalogue();
    if (catalogue == nullptr || report.ProductId.empty()) return false;
    const Design::Subscription* designed = catalogue->GetItemByProductId(report.ProductId);
    if (designed == nullptr) return false;
    // A copy, so the steps below do not depend on the catalogue's own entry once rewards start
    // running other code.
    const Design::Subscription subscription = *designed;

    // All three must hold: a report that says subscribed but has no time left is treated as not
    // held.
    const bool held = report.IsSubscribed && !report.IsExpired && report.RemainingTime.count() > 0;
    if (!held) {
        DeactiveSubscription(subscription);
        return false;
    }
    SubscriptionUserData& entry = ActiveSubscription(subscription, DateTime::FromTimePoint(report.PurchaseDate),
                                                     DateTime::FromTimePoint(report.ExpireDate), receipt);
    return ProcessReward(entry);
}

SubscriptionUserData& SubscriptionHolder::ActiveSubscription(const Design::Subscription& subscription,
                                                             DateTime activeDate, DateTime expiredDate,
                                                             const std::string& receipt) {
    SubscriptionUserData* entry = Find(subscription.Id);
    if (entry == nullptr) {
        const std::string start = TimeUtils::ToTicksAsString(activeDate);
        // The start also serves as the last payment date, so the first reward falls due one full
        // interval after the start and not on activation.
        ActiveSubscriptions.push_back(
            {subscription.Id, start, TimeUtils::ToTicksAsString(expiredDate), start, receipt, true, 0});
        return ActiveSubscriptions.back();
    }
    // The same receipt means the same period: its dates and payment mark stay, and the entry is
    // just switched on again.
    if (entry->Receipt != receipt) {
        // The order matters. The old period is paid against its own expiry, then
        // CarriedRewardStart reads the old dates, and only after that are they overwritten.
        // Swapping these steps would measure the old debt with the new period's dates.
        ProcessReward(*entry);
        entry->LastTimeReward = TimeUtils::ToTicksAsString(CarriedRewardStart(*entry, activeDate));
        entry->ActiveDate = TimeUtils::ToTicksAsString(activeDate);
        entry->ExpiredDate = TimeUtils::ToTicksAsString(expiredDate);
        // A display count for the new period; payments are worked out from LastTimeReward, not
        // from this.
        entry->UnRewardRemainDays = 0;
        entry->Receipt = receipt;
    }
    entry->IsActivated = true;
    return *entry;
}

bool SubscriptionHolder::ProcessReward(SubscriptionUserData& subscriptionData) {
    if (!DateTimeManager::IsUpToDate()) return false;
    Design::SubscriptionData* catalogue = Catalogue();
    if (catalogue == nullptr) return false;
    const Design::Subscription* designed = catalogue->GetItemById(subscriptionData.SubscriptionId);
    if (designed == nullptr || designed->RewardIntervalDays <= 0) return false;
    const Design::Subscription subscription = *designed;

    const std::optional<DateTime> paid = PaidUntil(subscriptionData);
    const std::optional<DateTime> expiry = ReadDate(subscriptionData.ExpiredDate);
    if (!paid || !expiry) return false;
    // Time after the expiry earns nothing, even if the check runs much later.
    const DateTime end = std::min(DateTimeManager::Now(), *expiry);
    const int64_t days = (end - *paid).Days();
    const int64_t interval = subscription.RewardIntervalDays;
    // Paid up to day 0, checked on day 10 with an interval of 3: 10 days make 3 payments with 1
    // day left over, and the mark moves to day 9. An end before the mark gives zero or less and
    // pays nothing.
    const int64_t payments = days / interval;
    if (payments <= 0) return false;

    ScoreMultiplierData& multipliers = TilvaroUserData::Instance().ScoreMultiplier;
    for (int64_t i = 0; i < payments; ++i) AddSubscriptionRewards(multipliers, subscription);
    const int64_t remainder = days % interval;
    subscriptionData.UnRewardRemainDays = static_cast<int32_t>(remainder);
    // Moves by paid intervals only, not to the present, so the leftover days count towards the
    // next reward.
    subscriptionData.LastTimeReward = TimeUtils::ToTicksAsString(paid->AddDays(days - remainder));
    return true;
}

void SubscriptionHolder::DeactiveSubscription(const Design::Subscription& subscription) {
    if (SubscriptionUserData* entry = Find(subscription.Id)) DeactiveSubscription(*entry);
}

void SubscriptionHolder::DeactiveSubscription(SubscriptionUserData& subscriptionData) {
    // An entry already off was settled when it went off; paying it again on
    // every later check would pay for days after a refund.
    if (!subscriptionData.IsActivated) return;
    // What is due can only be measured on trusted time; the next check with
    // it switches the subscription off, so no held day goes unpaid.
    if (!DateTimeManager::IsUpToDate()) {
        engine::Log::Info("[TilvaroUserData] DeactiveSubscription: " + subscriptionData.SubscriptionId +
                          " waits for trusted time");
        return;
    }
    // Paid before the multiplier is removed, because a payment can set that multiplier again
    // through AddSubscriptionRewards; in the other order it would outlive the subscription.
    ProcessReward(subscriptionData);
    TilvaroUserData::Instance().ScoreMultiplier.DeactiveSubscriptionMultiplier(subscriptionData.SubscriptionId);
    subscriptionData.IsActivated = false;
    engine::Log::Info("[TilvaroUserData] DeactiveSubscription: " + subscriptionData.SubscriptionId);
    subscriptionData.PrintDebug("[TilvaroUserData] ");
}

bool SubscriptionHolder::IsSubscriptionActivated(std::string_view subscriptionId) const {
    // An entry that exists but is switched off also answers false.
    for (const SubscriptionUserData& entry : ActiveSubscriptions)
        if (entry.SubscriptionId == subscriptionId) return entry.IsActivated;
    return false;
}

void SubscriptionHolder::AddSubscriptionRewards(ScoreMultiplierData& multipliers,
                                                const Design::Subscription& subscription) {
    for (const Design::Item& item : subscription.ItemsReward) {
        // The multiplier is set, not added up: three payments of an amount of 2 leave it at 2,
        // while other items are granted three times.
        if (item.Id == Design::ItemId::ScoreMultiplier)
            multipliers.ActiveSubscriptionMultiplier(subscription.Id, static_cast<float>(item.Amount));
        else
            SubscriptionRewardHooks::CallAddItem(item, 0);
    }
}
