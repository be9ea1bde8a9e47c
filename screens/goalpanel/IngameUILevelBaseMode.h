#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/BlockID.h"
#include "foundation/GameMode.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelData.h"
#include "play/levels/LevelMode.h"
#include "play/levels/PuzzleData.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class ProgressData;
class UILevelRequirements;

// The journey goal panel: the level title, the score with its target and one
// widget per goal. Cleared goal cells, caught lady bugs and released bees fly
// to their widgets, whose counters rise when they land. The HUD facade calls
// it in journey runs only; the goal tracker owns the real counts.
class IngameUILevelBaseMode : public engine::Component {
public:
    using LevelRow = std::optional<LevelDesign::LevelData>;
    using PuzzleRow = std::optional<LevelDesign::PuzzleData>;
    using RequirementsMap = GameplayManager::RequirementsMap;

    engine::Weak<engine::Text> txtLevel;
    engine::Weak<engine::Text> txtScore;
    engine::Weak<engine::GameObject> pnlScore;
    engine::Weak<engine::GameObject> pnlRequirements;
    // The jump-levels offer's TryShow, when the scene has that offer; runs after every build.
    std::function<void()> btnJumpLevels;
    // Children of the strip that survive a rebuild (the score area sits there).
    std::vector<engine::Weak<engine::GameObject>> objKeepOnRebuild;
    std::vector<engine::Weak<UILevelRequirements>> uiLevelRequirementTemplates;
    // The current puzzle's widgets, in creation order.
    std::vector<engine::Weak<UILevelRequirements>> uiLevelRequirements;
    // Gap between the strip's children in its row.
    float stripSpacing = 14;

    static constexpr const char* DailyPuzzleTitle = "Daily Puzzle";
    static constexpr const char* LevelTitleFormat = "LEVEL: {0}";
    static constexpr const char* FlyingBlockPoolId = "FlyingBlock";
    static constexpr const char* BeePoolId = "Bee";

    void ShowUI(GameMode gameMode, const LevelRow& levelData, const PuzzleRow& puzzleData,
                const std::shared_ptr<ProgressData>& lastProgressData);
    // Rebuilds the strip, then shows the saved progress of every goal.
    void UpdateRequirements(GameMode gameMode, const LevelRow& levelData, const PuzzleRow& puzzleData,
                            const RequirementsMap& records);
    // The same from the scene's goal tracker (a restored run).
    void UpdateRequirements();
    // The score's count-up, as the classic panel's.
    void UpdateScore(int value, std::function<void()> onCompleted = {});
    // "ON_BLOCK_BREAK": a cleared goal cell flies to its widget.
    void OnEvent(const std::string& eventId, const std::any& data);
    // A caught lady bug flies from `from` to its widget, which then shows the goal's progress.
    void UpdateLadyBug(const std::string& goalId, engine::Vector3 from);
    // A bee flies from the hive at `from` to the bee widget, which then shows
    // the goal's progress, and `onComplete` runs. An empty hive id is no hive.
    void UpdateBee(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                   std::function<void()> onComplete);

    // The goal flags a broken cell counts for.
    static LevelDesign::LevelMode GetLevelModesOfBlockId(BlockID id);

    const std::vector<engine::Weak<UILevelRequirements>>& Requirements() const { return uiLevelRequirements; }

private:
    UILevelRequirements* CreateRequirement(LevelDesign::LevelMode mode, const LevelDesign::ModeConfigData* config);
    UILevelRequirements* FindByMode(LevelDesign::LevelMode mode) const;
    UILevelRequirements* FindCollect(LevelDesign::LevelMode mode, const std::string& requirementId) const;
    void ClearRequirements();
    void ArrangeStrip();
};
