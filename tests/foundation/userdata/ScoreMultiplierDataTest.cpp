/*
 * Checks that the effective multiplier is the largest of a lifetime value and the values held per
 * subscription. One test reads prepared records; the other builds a record through the activate
 * and deactivate calls and checks it between them, so the order of its calls matters.
 */
#include "foundation/userdata/ScoreMultiplierData.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(ScoreMultiplierDataTest, MultiplierIsTheLargestHeldValue) {
    struct Case {
        const char* Name;
        float LifeTime;
        std::vector<SubscriptionMultiplier> Subscriptions;
        float Expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"no subscription: the lifetime value", 1.5f, {}, 1.5f},
        {"the largest subscription", 1.5f, {{"A", 2}, {"B", 1.2f}}, 2},
        {"the largest subscription, listed last", 1, {{"B", 1.2f}, {"A", 3}}, 3},
        {"a lifetime value above every subscription", 4, {{"A", 2}, {"B", 1.2f}}, 4},
        {"a damaged value never wins", 1.5f, {{"A", nan}}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScoreMultiplierData data{c.LifeTime, c.Subscriptions};
        EXPECT_EQ(data.Multiplier(), c.Expected);
    }
}

TEST(ScoreMultiplierDataTest, OneEntryPerSubscriptionUntilItIsSwitchedOff) {
    ScoreMultiplierData data;
    data.LifeTimeMultiplier = 1.5f;
    data.ActiveSubscriptionMultiplier("A", 3);
    data.ActiveSubscriptionMultiplier("B", 1.2f);
    // The second value for A replaces the 3 in place: the list stays at two entries, A keeps its
    // position, and the maximum drops to 2.
    data.ActiveSubscriptionMultiplier("A", 2);
    ASSERT_EQ(data.SubscriptionMultiplierData.size(), 2u);
    EXPECT_EQ(data.SubscriptionMultiplierData[0].SubscriptionId, "A");
    EXPECT_EQ(data.Multiplier(), 2);

    data.DeactiveSubscriptionMultiplier("A");
    // B is still held, but its 1.2 is below the lifetime 1.5, so the lifetime value shows.
    EXPECT_EQ(data.Multiplier(), 1.5f);
    data.DeactiveSubscriptionMultiplier("missing");
    ASSERT_EQ(data.SubscriptionMultiplierData.size(), 1u);
    EXPECT_EQ(data.SubscriptionMultiplierData[0].SubscriptionId, "B");
}

} // namespace
