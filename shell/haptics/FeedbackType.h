/*
 * Names the kinds of vibration that HapticFeedbackGenerator can play.
 */
#pragma once

namespace Corvend {

enum class FeedbackType : int {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
    Selection = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};

} // namespace Corvend
