#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/core/IBroadcastSubscriberManual.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

class BlockShapesController;
class BoardGenerator;
class GamePlay;
class GamePlaySettings;
class LevelUpNotifyPopup;
class LevelupSystem;

// Starts a classic run when the play scene starts and answers what the play
// rules ask of a run while there is no run controller: the placement points
// of a classic move, and the dead end when no offered shape fits (the row has
// dimmed the shapes; the run simply stops there). The run controller replaces
// this component whole. It listens to the bus only while enabled.
class PlaySceneRun : public engine::Component, public IBroadcastSubscriberManual {
public:
    engine::Weak<GamePlay> gamePlay;
    engine::Weak<BoardGenerator> boardGenerator;
    engine::Weak<BlockShapesController> blockShapesController;
    engine::Weak<LevelupSystem> levelupSystem;
    engine::Weak<LevelUpNotifyPopup> levelUpNotifyPopup;

    // Dead ends reached in this scene's runs.
    int DeadEnds() const { return deadEnds; }

    std::vector<std::string> GetSubscribeEvents() override;
    void OnEvent(const std::string& eventId, const std::any& data) override;

    static constexpr const char* DeadEndLog = "[PlaySceneRun] TryRescueGame: no offered shape fits, the run ends here";

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Builds a fresh classic board and deals the row; once, from Start.
    void StartClassicRun();
    void OnDeadEnd();

    // Held so the board record and the catalogue stay alive with the scene.
    std::shared_ptr<const GamePlaySettings> settings;
    int deadEnds = 0;
};
