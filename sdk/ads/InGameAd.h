#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace sdk {

// One loaded in-game display ad: where it is laid out and whether it shows.
// Drawing it over its rectangle is the renderer's business; OnShown lets the
// SDK report the impression.
class InGameAd {
public:
    explicit InGameAd(std::string adUnit) : AdUnit(std::move(adUnit)) {}

    void SetParent(engine::GameObject* parent) { Parent = parent; }
    void SetLayout(engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot,
                   engine::Vector3 anchoredPosition, float uniformScale) {
        AnchorMin = anchorMin;
        AnchorMax = anchorMax;
        Pivot = pivot;
        AnchoredPosition = anchoredPosition;
        Scale = uniformScale;
    }
    void Show() {
        if (Destroyed) return;
        Shown = true;
        ++ShowCount;
        if (OnShown) OnShown();
    }
    void Destroy() {
        Destroyed = true;
        Shown = false;
    }

    std::string AdUnit;
    engine::Weak<engine::GameObject> Parent;
    engine::Vector2 AnchorMin{};
    engine::Vector2 AnchorMax{};
    engine::Vector2 Pivot{};
    engine::Vector3 AnchoredPosition{};
    float Scale = 1;
    bool Shown = false;
    bool Destroyed = false;
    int ShowCount = 0;
    std::function<void()> OnShown;
};

} // namespace sdk
