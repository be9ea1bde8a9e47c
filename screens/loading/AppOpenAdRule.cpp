/*
 * Turns one frame's facts into an outcome by the first test that matches, so a ready ad still
 * shows when the time bound has passed.
 */
#include "screens/loading/AppOpenAdRule.h"

namespace Controller {

AppOpenAdRule::Outcome AppOpenAdRule::Decide(const Facts& facts) {
    if (facts.AdsRemoved) return Outcome::SwitchAdsOff;
    if (!facts.AppOpenEnabled || (facts.FirstOpen && !facts.ShowOnFirstLaunch)) return Outcome::Done;
    if (!facts.AlreadyShown && facts.AdReady && facts.SceneProgress >= SceneReadyProgress) return Outcome::ShowAd;
    if (facts.LoadingTime > facts.MaxLoadingTime) return Outcome::Done;
    return Outcome::Wait;
}

} // namespace Controller
