#pragma once

class BlockShapesController;
class GamePlay;
class GamePlayUI;
class GameplayManager;
class GameProgressTracker;

// The play scene's parts the boosters work on, found without creating any:
// through the run controller first, then by a search of the loaded scenes.
class BoosterParts {
public:
    static GamePlayUI* Run();
    static GamePlay* Board();
    static BlockShapesController* Tray();
    static GameplayManager* Goals();
    static GameProgressTracker* Tracker();
};
