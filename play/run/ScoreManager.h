#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/GameMode.h"

#include <string>

namespace engine {
class Text;
}

// A secondary score counter. The score the rules count lives in the run
// counters; this one only carries what a restored run brought.
class ScoreManager : public engine::Component {
public:
    engine::Weak<engine::Text> txtScore;
    int Score = 0;
    int blockScore = 0;
    int singleLineBreakScore = 0;
    int multiLineScoreMultiplier = 0;

    void ResetGame();
    // Placements call it; the counter does not count them.
    void AddScore(int) {}
    int GetScore() const { return Score; }

    // Thousands separated by ",", as 12,345.
    static std::string FormatN0(int value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStarted(GameMode mode);
    engine::Event<GameMode>::Id startedListener = 0;
};
