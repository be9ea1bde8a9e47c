#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class GMAImmersiveAdAppLoaderPlacement;

// What a native ad card shows: loading, the ad, or the card's own word when
// no ad came. A screen sets it from the ad service's answers; the loading
// screen's card follows its placement's status by itself.
class UINativeAdView : public engine::Component {
public:
    engine::Weak<engine::GameObject> loading;
    engine::Weak<engine::GameObject> failed;
    engine::Weak<engine::GameObject> face;
    // When set, the card follows this placement's loading.
    engine::Weak<GMAImmersiveAdAppLoaderPlacement> appLoader;

    void ShowLoading();
    void ShowAd();
    void ShowFailed();
    bool IsShowingAd() const;

protected:
    void OnEnable() override;
    void Update() override;
};
