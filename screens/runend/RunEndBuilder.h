#pragma once

namespace engine {
class GameObject;
}

class DailyPuzzleWinPopup;
class GameOver;
class GemsInfoScreen;
class PauseGame;
class RescueGame;
class UIGameOverNormalMode;
class UIGemTutorial;
class UIManager;
class UIMisplayProgressBar;
class UIRescueGameWithAd;
class UIWin;
class UIWinWithAd;

// Lays the run's closing screens out in code (canvas reference units, 1080 x
// 1920), built closed under the play scene's popups layer, with their buttons
// bound to the screens' handlers.
class RunEndBuilder {
public:
    struct Parts {
        UIWin* Win = nullptr;
        UIWinWithAd* WinWithAd = nullptr;
        UIGameOverNormalMode* GameOverNormal = nullptr;
        GemsInfoScreen* GemsInfo = nullptr;
        UIGemTutorial* GemTutorial = nullptr;
        RescueGame* Rescue = nullptr;
        UIRescueGameWithAd* RescueWithAd = nullptr;
        GameOver* GameOverScreen = nullptr;
        PauseGame* Pause = nullptr;
        DailyPuzzleWinPopup* DailyWin = nullptr;
    };

    // Every screen under `popups`, listed with `manager`; call before the manager wakes.
    static Parts AddAll(UIManager& manager, engine::GameObject& popups);

    static UIWin& BuildWin(engine::GameObject& parent);
    static UIWinWithAd& BuildWinWithAd(engine::GameObject& parent);
    static UIGameOverNormalMode& BuildGameOverNormalMode(engine::GameObject& parent);
    static GemsInfoScreen& BuildGemsInfoScreen(engine::GameObject& parent);
    static UIGemTutorial& BuildGemTutorial(engine::GameObject& parent);
    static RescueGame& BuildRescueGame(engine::GameObject& parent);
    static UIRescueGameWithAd& BuildRescueGameWithAd(engine::GameObject& parent);
    static GameOver& BuildGameOver(engine::GameObject& parent);
    static PauseGame& BuildPauseGame(engine::GameObject& parent);
    static DailyPuzzleWinPopup& BuildDailyPuzzleWinPopup(engine::GameObject& parent);
    // The loyalty meter's bar (built hidden): the partner's icon, the bar and its percentage.
    static UIMisplayProgressBar& BuildMisplayProgressBar(engine::GameObject& parent, float width,
                                                         float offsetY);
};
