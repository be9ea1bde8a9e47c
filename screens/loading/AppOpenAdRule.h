#pragma once

namespace Controller {

// The loading routine's last step: whether the launch shows its one app-open
// ad, ends without one, or keeps waiting for the ad or the home scene.
class AppOpenAdRule {
public:
    // The home scene counts as ready from this share of its load on.
    static constexpr float SceneReadyProgress = 0.9f;

    enum class Outcome {
        // Ads are removed: switch app-open ads off and stop forced ads, then end.
        SwitchAdsOff,
        // End the loading without an ad.
        Done,
        // Show the ad (the routine then waits 1 s and ends).
        ShowAd,
        // Look again next frame.
        Wait,
    };

    struct Facts {
        bool AdsRemoved = false;
        bool AppOpenEnabled = false;
        bool FirstOpen = false;
        bool ShowOnFirstLaunch = false;
        bool AlreadyShown = false;
        bool AdReady = false;
        float SceneProgress = 0;
        float LoadingTime = 0;
        float MaxLoadingTime = 0;
    };

    static Outcome Decide(const Facts& facts);
};

} // namespace Controller
