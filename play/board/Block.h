#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "foundation/BlockID.h"
#include "foundation/GameMode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class Image;
class Text;
} // namespace engine

class BlockEfxController;
class TimeBombBlock;
class StarBlock;
class ScoreMultiplierBonusBlock;
class LadyBug;
class Hive;
namespace Gameplay {
class ScoreModeMultiplierSpawner;
}

// One board cell: its coordinates, its content, hit points, drag-preview state
// and views. Content changes only through PlaceBlock and Clear.
class Block : public engine::Component {
public:
    int RowId = 0;
    int ColumnId = 0;
    int GridId = 0;
    int DictId = 0;
    // Occupied for line detection: content, or a preview mark under the dragged shape.
    bool isFilled = false;
    engine::Sprite defaultSprite;
    engine::Weak<engine::BoxCollider2D> thisCollider;
    std::string highlightSpriteTag = "Highlight";
    std::string filledSpriteTag = "Filled";
    engine::Weak<engine::Image> highlightImage;
    engine::Weak<engine::Image> blockImage;
    engine::Weak<engine::Image> filledImage;
    engine::Weak<engine::Text> txtHp;
    engine::Weak<engine::Image> imgBorder;
    engine::Weak<BlockEfxController> blockEfxController;
    engine::Weak<TimeBombBlock> timeBombBlock;
    engine::Weak<StarBlock> starBlock;
    engine::Weak<ScoreMultiplierBonusBlock> scoreMultiplierBonusBlock;
    int maxHp = 0;
    int hp = 0;
    engine::Weak<LadyBug> ladyBug;
    engine::Weak<Hive> hive;
    BlockID blockID = BlockID::Empty;
    // Empty until the cell first holds something, so a never-filled cell saves as "Empty--0-0".
    std::string BlockSpriteTag;
    bool IsHighlighting = false;

    bool IsAvailable() const { return blockID == BlockID::Empty; }
    BlockID GetBlockID() const { return blockID; }
    BlockEfxController* GetBlockEfxController() const;
    Hive* GetHive() const;
    int Hp() const { return hp; }
    // The multiplier part's id, -1 without such a part.
    int ScoreMultiplierBonusBlockId() const;
    // The sprite tag the effect layer holds; the last Highlight sets it and Clear() uses it.
    const std::string& EfxSpriteTag() const;
    engine::Vector3 WorldPosition() const;

    void SetBlockLocation(int rowIndex, int columnIndex);
    void PlaceBlock(BlockID id, bool showBlock, const std::string& spriteTag = {});
    // A literal tag must not be taken for the hit points of the form below.
    void PlaceBlock(BlockID id, bool showBlock, const char* spriteTag) {
        PlaceBlock(id, showBlock, std::string(spriteTag != nullptr ? spriteTag : ""));
    }
    void PlaceBlock(BlockID id, int maxHpValue, bool showBlock, const std::string& spriteTag = {});
    void UpdateCurrentHp(int value);
    void SetCurrentHp(int value) { UpdateCurrentHp(value); }
    // A bomb re-arms with its full count (a revive); any other content answers false.
    bool ReactiveBomb();
    // The cell becomes part of `value`'s group: content Hive, shown.
    void PlaceHive(Hive* value);
    void AssignLadyBug(LadyBug* value);
    // Only forgets `value`; another ladybug on the cell stays.
    void RemoveLadyBug(LadyBug* value);

    void Highlight(const std::string& blockSpriteTag, bool highlightEmpty);
    void Reset();
    void ShowSelectedEfx(float duration);
    void UpdateEfxSpriteTagToSelf();

    void Clear();
    void Clear(const std::string& blockSpriteTag);
    void ClearWithRecueEffect();

    // Cells this cell's gem effect reaches; empty outside the classic mode.
    std::vector<Block*> GetBreakingBlocksEffected(GameMode gameMode) const;

    // Puts a gem in at once with its image hidden and flies it in from `from`;
    // on arrival the effect layer pops it in, then the gem shows and onComplete
    // runs. Empty and Block are refused.
    void PlaceGem(BlockID id, engine::Vector3 from, std::function<void()> onComplete);
    // Puts a star in at once, its view hidden until it lands; onComplete runs on landing.
    void PlaceStar(engine::Vector3 from, std::function<void()> onComplete);

    void ActivateScoreMultiplierBonus(const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& spawner);
    // Points of the marker's value (value x base amount); 0 without an active marker.
    int GetScoreMultiplierBonus() const;

    bool IsAvailableForLadyBug() const;
    bool IsAvailableForBreakSkill() const;
    bool IsAvailableForShakeSkill() const;
    bool IsAvailableForScoreMultiplierBonus() const;

    void OnTimeBombTick();
    void OnTimeBombExploded();
    void OnStarCleared() {}

    // Seconds a flight may take before the content is shown regardless.
    static constexpr double FlightTimeout = 2.0;
    static constexpr float HighlightDuration = 0.5f;
    // A caught ladybug goes back to its pool this long after its cell was cleared.
    static constexpr float LadyBugDespawnDelay = 0.65f;

protected:
    void Awake() override;
    void Start() override;

private:
    static void Show(const engine::Weak<engine::Image>& image, bool visible);
    // Hides the bomb and star views of a content the cell no longer holds.
    void SyncSpecialViews();
    // Runs `land` once: on arrival of the flight, at once when none could start,
    // or after FlightTimeout when the arrival never comes.
    void Fly(const char* poolId, BlockID flyingId, engine::Vector3 from, std::function<void(bool current)> land);

    std::string efxSpriteTag;
    // Bumped by every PlaceBlock, so a late landing cannot touch newer content.
    unsigned contentSerial = 0;
};
