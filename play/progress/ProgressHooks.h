#pragma once

#include <functional>

class Block;
namespace Gameplay {
class ScoreModeMultiplierSpawner;
}

// What a restored board asks of parts that arrive later: the score-multiplier
// marker of a cell, which shows the value the run's multiplier state holds for
// it. Empty: the value stays in the state and shows once a marker exists.
class ProgressHooks {
public:
    static inline std::function<void(Block& cell, Gameplay::ScoreModeMultiplierSpawner& spawner)>
        ActivateScoreMultiplierBonus;

    static void Reset();
    static void CallActivateScoreMultiplierBonus(Block& cell, Gameplay::ScoreModeMultiplierSpawner& spawner);
};
