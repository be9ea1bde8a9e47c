#pragma once

#include "screens/runend/RescueGame.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// The revive offer with an immersive ad laid out in `_adPlacement`.
class UIRescueGameWithAd : public RescueGame {
public:
    static constexpr const char* Placement = "level_map";

    engine::Weak<engine::GameObject> _adPlacement;
    engine::Weak<engine::Camera> _renderingCam;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;

protected:
    void Awake() override;
    void OnDisable() override;
};
