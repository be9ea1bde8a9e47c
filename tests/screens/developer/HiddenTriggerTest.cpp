/*
 * Feeds a tap counter with chosen times and checks which taps fire and what count remains. Times
 * are passed in, so no case has to wait on a clock.
 */
#if TILVARO_DEVELOPER

#include "screens/developer/HiddenTrigger.h"

#include "foundation/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct TapCase {
    std::string Name;
    bool ResetAfterActive;
    // Seconds of each tap from the first.
    std::vector<double> Taps;
    // The taps (1-based) that run the action.
    std::vector<int> Runs;
    // The trigger's count after the last tap.
    int TapsLeft;
};

class HiddenTriggerTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(HiddenTriggerTest, TheActionRunsOnTheFifthTapOfASeriesShorterThanTheResetTime) {
    const TapCase& c = GetParam();
    HiddenTrigger trigger;
    trigger.tapsToActive = 5;
    trigger.resetTime = 2;
    trigger.resetTapsAfterActive = c.ResetAfterActive;
    const DateTime start = DateTime::FromParts(2026, 3, 1, 12, 0, 0);
    std::vector<int> runs;
    for (size_t i = 0; i < c.Taps.size(); ++i) {
        // Rounding keeps a decimal such as 1.9 from landing one tick short, which matters near the
        // reset limit.
        const auto ticks = static_cast<int64_t>(std::llround(c.Taps[i] * TimeSpan::TicksPerSecond));
        if (trigger.Tap(start.AddTicks(ticks))) runs.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(runs, c.Runs);
    EXPECT_EQ(trigger.currentTaps, c.TapsLeft);
}

// The limit runs from a series' first tap, not between taps: with taps at 0, 0.75, 1.5, 2.25 and
// 3, the one at 2.25 starts again at 1 and the last makes 2. A tap at exactly 2 also starts again.
INSTANTIATE_TEST_SUITE_P(
    Developer, HiddenTriggerTest,
    ::testing::Values(
        TapCase{"FiveQuickTaps", true, {0, 0.5, 1, 1.5, 1.9}, {5}, 0},
        TapCase{"ASixthTapAfterTheResetTimeStartsANewSeries", true, {0, 0.5, 1, 1.5, 1.9, 2.1}, {5}, 1},
        TapCase{"FiveTapsOverThreeSeconds", true, {0, 0.75, 1.5, 2.25, 3}, {}, 2},
        TapCase{"TheResetTimeItselfRestarts", true, {0, 0.5, 1, 1.5, 2}, {}, 1},
        TapCase{"TenQuickTapsInTwoSeries", true, {0, 0.1, 0.2, 0.3, 0.4, 2.5, 2.6, 2.7, 2.8, 2.9}, {5, 10}, 0},
        TapCase{"WithoutResetEveryTapAfterTheFifthRuns", false, {0, 0.5, 1, 1.5, 1.9, 1.95}, {5, 6}, 6},
        TapCase{"WithoutResetTheResetTimeStillStartsANewSeries", false, {0, 0.5, 1, 1.5, 1.9, 2.5}, {5}, 1}),
    [](const auto& info) { return info.param.Name; });

} // namespace

#endif
