#pragma once

#include "engine/core/HookSlot.h"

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
    // Optional: the restored cell already activates its own marker; this only tells tests.
    static inline engine::HookSlot<void(Block& cell, Gameplay::ScoreModeMultiplierSpawner& spawner)>
        ActivateScoreMultiplierBonus{"ProgressHooks::ActivateScoreMultiplierBonus", "tests",
                                     engine::HookNeed::Optional};

    static void Reset();
    static void CallActivateScoreMultiplierBonus(Block& cell, Gameplay::ScoreModeMultiplierSpawner& spawner);
};
