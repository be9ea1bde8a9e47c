#pragma once

#include "foundation/design/Subscription.h"
#include "foundation/time/DateTime.h"
#include "foundation/userdata/SubscriptionUserData.h"
#include "sdk/store/StoreSdk.h"

#include <string>
#include <string_view>
#include <vector>

struct ScoreMultiplierData;

// The subscriptions the player has held, at most one entry per subscription
// id; an entry is never removed, only switched off. Rewards are paid once per
// full reward interval of held time, measured on trusted time that is up to
// date only, and never past the period's expiry. Payments land in the loaded
// player record; nothing here saves.
struct SubscriptionHolder {
    std::vector<SubscriptionUserData> ActiveSubscriptions;

    // Applies the store's report on one product with the period's receipt:
    // held (subscribed, not expired, time left) activates the subscription and
    // pays what is due, returning whether anything was paid; otherwise it is
    // switched off and the answer is false. False when no designed
    // subscription sells the product.
    bool UpdateSubscription(const sdk::StoreSdk::SubscriptionInfo& report, const std::string& receipt);

    // Creates the entry, or starts a new period on it when the receipt
    // differs (after paying what the old period still owes). Unpaid held time
    // carries into the new period; time between the two periods is skipped
    // and time they share counts once. The reference is valid until the next
    // entry is added.
    SubscriptionUserData& ActiveSubscription(const Design::Subscription& subscription, DateTime activeDate,
                                             DateTime expiredDate, const std::string& receipt);

    // Pays every full interval held since the last payment, up to the earlier
    // of trusted now and the expiry; a partial interval carries over. False
    // (nothing changes) without up-to-date trusted time, design data for the
    // subscription, a positive interval or a full interval due.
    bool ProcessReward(SubscriptionUserData& subscriptionData);

    // Pays what is still due, removes the subscription's score multiplier and
    // switches the entry off. Without an entry nothing happens.
    void DeactiveSubscription(const Design::Subscription& subscription);
    void DeactiveSubscription(SubscriptionUserData& subscriptionData);

    // False without an entry.
    bool IsSubscriptionActivated(std::string_view subscriptionId) const;

    // One payment: a ScoreMultiplier reward becomes the subscription's
    // multiplier in `multipliers`, every other reward goes through the
    // purchase grant without bonus.
    static void AddSubscriptionRewards(ScoreMultiplierData& multipliers, const Design::Subscription& subscription);

private:
    SubscriptionUserData* Find(std::string_view subscriptionId);
};
