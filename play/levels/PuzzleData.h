/*
 * Holds one puzzle as plain values: the set of goal flags, an optional config for each goal kind
 * and the data of the starting board. PuzzleRowReader::Read sets Mode first and then asks Has
 * before it fills a config.
 */
#pragma once

#include "play/levels/CollectBeeModeConfig.h"
#include "play/levels/CollectGemModeConfig.h"
#include "play/levels/CollectStarModeConfig.h"
#include "play/levels/InitialShapeConfig.h"
#include "play/levels/LadyBugModeConfig.h"
#include "play/levels/LevelMode.h"
#include "play/levels/RemoveBlockModeConfig.h"
#include "play/levels/ScoreModeConfig.h"
#include "play/levels/TimeBombModeConfig.h"

#include <cstdint>
#include <optional>

namespace LevelDesign {

// One puzzle: its goals and its starting board. A goal config is present only
// when its flag is in Mode.
class PuzzleData {
public:
    int32_t Id = 0;
    LevelMode Mode = LevelMode::None;
    int32_t InitNormalBlocks = 0;
    // The type is written with its namespace because the member takes the same name inside the
    // class; the configs below do likewise.
    LevelDesign::InitialShapeConfig InitialShapeConfig;
    std::optional<LevelDesign::ScoreModeConfig> ScoreModeConfig;
    std::optional<LevelDesign::RemoveBlockModeConfig> RemoveBlockModeConfig;
    std::optional<LevelDesign::LadyBugModeConfig> LadyBugModeConfig;
    std::optional<LevelDesign::CollectGemModeConfig> CollectGemModeConfig;
    std::optional<LevelDesign::TimeBombModeConfig> TimeBombModeConfig;
    std::optional<LevelDesign::CollectStarModeConfig> CollectStarModeConfig;
    std::optional<LevelDesign::CollectBeeModeConfig> CollectBeeModeConfig;

    bool Has(LevelMode flag) const { return HasFlag(Mode, flag); }
};

} // namespace LevelDesign
