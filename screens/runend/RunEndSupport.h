#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

class GamePlayUI;
class GameplayManager;
class LevelupSystem;
class UIManager;

// Small steps every closing screen shares: the touch gate, the press
// feedback, the scene's run parts (none when the scene has none: nothing is
// created here) and the texts of a run's counters.
class RunEndSupport {
public:
    static constexpr float GateSeconds = 0.25f;

    // The touch gate; with no gate in the scene every tap passes.
    static bool GateAllows();
    static void PressFeedback();

    static GamePlayUI* Run();
    static GameplayManager* Goals();
    static LevelupSystem* Levels();
    static UIManager* Ui();

    // "12,345"; "X7".
    static std::string Points(int value);
    static std::string Combo(int value);
    // The IQ line of the counters' game-over texts; empty without counters.
    static std::string IqText(const LevelupSystem* levels);

    // The run's total points, best score and best combo into the texts that exist.
    static void FillScores(const LevelupSystem* levels, const engine::Weak<engine::Text>& score,
                           const engine::Weak<engine::Text>& bestScore, const engine::Weak<engine::Text>& bestCombo);
    static void SetText(const engine::Weak<engine::Text>& text, const std::string& value);
};
