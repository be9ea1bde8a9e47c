#pragma once

#include "engine/core/Math.h"
#include "shell/navigation/GameScenes.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
class Scene;
class Text;
} // namespace engine

namespace Corvend::Tutorial {

class BlockShapesController;
class BoardGenerator;
class GamePlay;
class GamePlayUI;
class ShapeContainer;
class ShapeDragHand;
class TutorialCompletePopup;

// The tutorial laid out in code: the instruction text at the top, the 6 x 6
// board in its frame, one slot with the scripted shape below it, the drag-hand
// hint, the completion popup and the controller that starts the first step
// when the scene starts.
class TutorialScene {
public:
    static constexpr std::string_view SceneName = "Tutorial";
    // Canvas reference units from the canvas centre.
    static constexpr engine::Vector2 TextCentre{0, 690};
    static constexpr engine::Vector2 BoardCentre{0, 170};
    static constexpr engine::Vector2 TrayCentre{0, -560};
    static constexpr engine::Vector2 SlotSize{330, 330};

    struct Parts {
        GameScenes::SceneParts Base;
        engine::Text* Instruction = nullptr;
        GamePlay* Board = nullptr;
        BoardGenerator* Generator = nullptr;
        BlockShapesController* Row = nullptr;
        std::vector<ShapeContainer*> Slots;
        ShapeDragHand* Hand = nullptr;
        TutorialCompletePopup* Popup = nullptr;
        GamePlayUI* Run = nullptr;
    };

    // Registers the builder under SceneName.
    static void Register(engine::Runtime& runtime);
    // The shared scene base with the tutorial on it.
    static Parts Build(engine::Scene& scene);
    // The tutorial on a scene base built before; call before the scene is loaded,
    // so the popup is listed while its manager still sleeps.
    static Parts BuildInto(const GameScenes::SceneParts& base);

    static TutorialCompletePopup& BuildCompletePopup(engine::GameObject& parent);
    static ShapeDragHand& BuildDragHand(engine::GameObject& parent, engine::Vector2 from, engine::Vector2 to);
};

} // namespace Corvend::Tutorial
