#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "play/shapes/GameModeSettings.h"

#include <cstdint>
#include <memory>
#include <string>

class GamePlaySettings;
class UIGroup;

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Corvend::Tutorial {

class BlockShapesController;
class BoardGenerator;
class GamePlay;

// Runs the two scripted tutorial steps: fill the two lit columns, then the two
// lit rows, then the completion popup, and remembers that the tutorial was shown.
class GamePlayUI : public Corvend::Singleton<GamePlayUI> {
public:
    // Raised by a tutorial shape once it is placed; one list for the process,
    // so listeners remove themselves when disabled.
    static inline engine::Event<> OnShapePlacedEvent;

    engine::Weak<GamePlay> gamePlay;
    // The tutorial record of the play settings, with the board forced to 6 x 6 in 3 x 3 sub-grids.
    GameModeSettings currentModeSettings;
    GameMode currentGameMode = GameMode::Tutorial;
    // Loaded by name when the object wakes, if not already set.
    std::shared_ptr<const GamePlaySettings> gamePlaySettings;
    engine::Weak<engine::GameObject> shapeDragHandImage;
    engine::Weak<engine::Text> txtTutorialText1;
    engine::Weak<UIGroup> tutorialCompletePopup;
    int32_t tutorialStep = 1;
    engine::Weak<BoardGenerator> boardGenerator;
    engine::Weak<BlockShapesController> blockShapesController;

    void StartTutorial(GameMode mode);
    void TutorialStepCompleted();

    static constexpr const char* TutorialShownKey = "tutorialShown";
    static constexpr double StepCompleteDelay = 1.0;
    static constexpr float TextFadeSeconds = 0.3f;
    static constexpr const char* StepCompleteInvokeName = "TutorialStepCompleted";

    // Clears the shape-placed event. For tests.
    static void ResetEvents() { OnShapePlacedEvent.Clear(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Hides the instruction at once, sets the key's text and fades it in.
    void ShowInstruction(const std::string& key);

    uint64_t shapePlacedSubscription = 0;
};

} // namespace Corvend::Tutorial
