/*
 * Ties each remote key name to the GameConfigController member it fills. The controller walks this
 * one table both for the design-time asset and for the remote values, so a field without a row is
 * filled by neither. A row carries no separate type, since the member pointer already decides
 * whether text, a flag or a number is expected.
 */
#include "foundation/config/GameConfigKeys.h"

#include "foundation/config/GameConfigController.h"

#include <array>

namespace {
using C = GameConfigController;
using Key = GameConfigKeys::Key;

// Row order is the copying order. The ad units come first so that they are handed over before any
// later key is read. The size is part of the type, so a 37th row needs the 36 raised to compile.
const std::array<Key, 36> Keys{{
    {GameConfigKeys::RvAdUnitsKey, &C::RVAdUnits},
    {"checkInternet", &C::checkInternet},
    {"enableAppOpenAd", &C::enableAppOpenAd},
    {"showAppOpenAdOnFirstLaunch", &C::showAppOpenAdOnFirstLaunch},
    {"enableAppleIAPReview", &C::enableAppleIAPReview},
    {"ForceUpdate", &C::ForceUpdate},
    {"interstitialFrequency", &C::interstitialFrequency},
    {"Puzzles", &C::Puzzles},
    {"Levels", &C::Levels},
    {"ShapeSpawnDifficulties", &C::ShapeSpawnDifficulties},
    {"ShapeSpawnDifficultyAdjustment", &C::ShapeSpawnDifficultyAdjustment},
    {"InitialShapes", &C::InitialShapes},
    {"ScoreModeMultiplierConfig", &C::ScoreModeMultiplierConfig},
    {"JourneyScoreSystemConfig", &C::JourneyScoreSystemConfig},
    {"GameplayFeedbackSystemConfig", &C::GameplayFeedbackSystemConfig},
    {"BlockColorConfig", &C::BlockColorConfig},
    {"CouponPresentConfigs", &C::CouponPresentConfigs},
    {"StarterPackConfig", &C::StarterPackConfig},
    {"OfferPopupConfig", &C::OfferPopupConfig},
    {"OdeeoConfig", &C::OdeeoConfig},
    {"MistplayConfigV2", &C::MistplayConfigV2},
    {"GMAImmersiveAdConfig", &C::GMAImmersiveAdConfig},
    {"AlmediaConfig", &C::AlmediaConfig},
    {"VybsConfig", &C::VybsConfig},
    {"FluentConfig", &C::FluentConfig},
    {"BoosterConfig", &C::BoosterConfig},
    {"BoostersInUse", &C::BoostersInUse},
    {"JumpLevelsIapConfig", &C::JumpLevelsIapConfig},
    {"ActiveEventPopups", &C::ActiveEventPopups},
    {"IgnoreEventOfferIds", &C::IgnoreEventOfferIds},
    {"IntersAdShowAt", &C::IntersAdShowAt},
    {"enableCheatButton", &C::enableCheatButton},
    {"rateUsFirstShown", &C::rateUsFirstShown},
    {"starterPackAfterLevel", &C::starterPackAfterLevel},
    {"SkipAdTicketsPerBooster", &C::SkipAdTicketsPerBooster},
    {"SkipAdTicketsPerRevive", &C::SkipAdTicketsPerRevive},
}};
} // namespace

// The span only refers to the table, which lives as long as the program, so callers may keep it.
std::span<const GameConfigKeys::Key> GameConfigKeys::All() { return Keys; }
