#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}

class UINativeAdView;

// The in-game native ad's card, the same on every placement (the level map,
// the loading screen, the win and revive screens): a white card with the AD
// badge, "Loading..." until the ad service fills it, then the advertised game
// as the ad shows it. A short card lays the ad out in one row.
class NativeAdCard {
public:
    struct Parts {
        engine::GameObject* Frame = nullptr;
        // The rectangle the ad service lays the ad out on.
        engine::GameObject* Placement = nullptr;
        engine::GameObject* Loading = nullptr;
        engine::GameObject* Failed = nullptr;
        engine::GameObject* Face = nullptr;
        UINativeAdView* View = nullptr;
    };

    // `failedKey`/`failedText`: what the card says when no ad came (nothing when empty).
    static Parts Build(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 offset,
                       const std::string& failedText = {}, const std::string& failedKey = {});

    // Cards lower than this lay the ad out in one row.
    static constexpr float RowLayoutBelow = 480;
};
