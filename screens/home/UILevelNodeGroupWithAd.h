#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "screens/home/UILevelNodeGroup.h"

#include <string_view>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// The level map's row of nodes that also hosts the "level_map" native ad:
// shown over `_adPlacement` when the map starts, a fresh one requested when
// the map goes away. A failed ad only swaps the loading panel for the failure panel.
// The slot's GMAImmersiveAdPlacement reports the outcome.
class UILevelNodeGroupWithAd : public UILevelNodeGroup {
public:
    static constexpr std::string_view Placement = "level_map";

    engine::Weak<engine::GameObject> _adPlacement;
    engine::Weak<engine::GameObject> _pnlLoadingAd;
    engine::Weak<engine::GameObject> _pnlLoadAdFailed;
    engine::Weak<engine::Camera> _renderingCam;
    // The ad as the player sees it once it shows, over the loading panel: our
    // ad services hand over an ad that draws nothing of its own.
    engine::Weak<engine::GameObject> _adFace;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAdAtEndOfFrame();
    void OnAdShowed();
    void OnAdFailed();

    // Only a map that showed its ad asks for the next one.
    bool started = false;
};
