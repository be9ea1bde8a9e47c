/*
 * Runs one board cell: what it holds, how it looks and how it breaks. Content changes go through
 * PlaceBlock, which resets the views and raises contentSerial, so that a callback started for
 * earlier content can tell it is late. PlaceGem and PlaceStar put the content in at once but
 * unseen, and Fly reveals it on landing. Highlight marks the cell as part of a line until Reset,
 * Clear or a new placement ends that. Clear plays the break, announces it on the bus and then
 * empties the cell, unless hit points or invulnerability keep the content.
 */
#include "play/board/Block.h"

#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/utils/Utils.h"
#include "play/board/BlockData.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/cells/BlockEfxController.h"
#include "play/cells/ScoreMultiplierBonusBlock.h"
#include "play/cells/StarBlock.h"
#include "play/cells/TimeBombBlock.h"
#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"
#include "shell/pool/FlyingBlock.h"
#include "shell/pool/FlyingGem.h"
#include "shell/pool/PoolManager.h"
#include "shell/theme/ThemeManager.h"

#include <exception>
#include <memory>
#include <unordered_map>

namespace {

// Placements look sprites up on every move; the theme's answer for a tag only
// changes with the theme, so it is kept per theme name.
engine::Sprite BlockSprite(const std::string& tag) {
    Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance();
    if (themes == nullptr) return {};
    static std::unordered_map<std::string, engine::Sprite> cache;
    // The newline keeps the two names apart in the key; joined directly, theme "ab" with tag "c"
    // and theme "a" with tag "bc" would share one entry.
    std::string key = themes->GetCurrentThemeName() + '\n' + tag;
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    return cache.emplace(std::move(key), themes->GetBlockSpriteWithTag(tag)).first->second;
}

void AppendLine(std::vector<Block*>& out, const BlockList& line) { out.insert(out.end(), line.begin(), line.end()); }

} // namespace

void Block::Awake() {
    if (!thisCollider) thisCollider = GetGameObject().GetComponent<engine::BoxCollider2D>();
}

void Block::Start() {
    if (engine::Image* image = highlightImage.Get()) {
        image->SetEnabled(false);
        image->SetSprite(BlockSprite(highlightSpriteTag));
    }
    if (engine::Image* image = filledImage.Get()) {
        image->SetEnabled(false);
        image->SetSprite(BlockSprite(filledSpriteTag));
    }
}

BlockEfxController* Block::GetBlockEfxController() const { return blockEfxController.Get(); }

Hive* Block::GetHive() const { return hive.Get(); }

int Block::ScoreMultiplierBonusBlockId() const {
    const ScoreMultiplierBonusBlock* marker = scoreMultiplierBonusBlock.Get();
    return marker != nullptr ? marker->Id : -1;
}

int Block::GetScoreMultiplierBonus() const {
    const ScoreMultiplierBonusBlock* marker = scoreMultiplierBonusBlock.Get();
    return marker != nullptr ? marker->GetFinalBonusScore() : 0;
}

void Block::ActivateScoreMultiplierBonus(const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& spawner) {
    if (ScoreMultiplierBonusBlock* marker = scoreMultiplierBonusBlock.Get()) marker->Activate(spawner);
}

// The tag Clear() uses when the caller gives none. The effect layer's own tag wins, and
// efxSpriteTag serves cells without a layer; Highlight and UpdateEfxSpriteTagToSelf set both.
const std::string& Block::EfxSpriteTag() const {
    const BlockEfxController* layer = blockEfxController.Get();
    return layer != nullptr ? layer->BlockSpriteTag() : efxSpriteTag;
}

engine::Vector3 Block::WorldPosition() const { return GetTransform().Position(); }

void Block::Show(const engine::Weak<engine::Image>& image, bool visible) {
    if (engine::Image* target = image.Get()) target->SetEnabled(visible);
}

void Block::SetBlockLocation(int rowIndex, int columnIndex) {
    RowId = rowIndex;
    ColumnId = columnIndex;
    // One number per cell, shared with the multiplier marker: row 3, column 7 gives 307. It stays
    // unique while column indexes are below 100.
    DictId = columnIndex + rowIndex * 100;
    if (ScoreMultiplierBonusBlock* marker = scoreMultiplierBonusBlock.Get()) marker->Id = DictId;
}

void Block::SyncSpecialViews() {
    if (blockID != BlockID::TimeBomb)
        if (TimeBombBlock* bomb = timeBombBlock.Get(); bomb != nullptr && bomb->GetGameObject().ActiveSelf())
            bomb->Clear();
    // An exploding star is left to finish: Clear starts the star's own clearing and then places
    // Empty, which comes through here and would otherwise cut the effect short.
    if (blockID != BlockID::Star)
        if (StarBlock* star = starBlock.Get(); star != nullptr && star->IsShown() && !star->IsExploding())
            star->DeActive();
}

// Replaces the cell's content and drops any highlight. The cell counts as filled, and its collider
// is off, as soon as the content is in, even when showBlock is false and the image stays hidden
// for a flight. An empty spriteTag falls back to the name of the final id. Hit points end at 0
// here; the overload with maxHpValue sets them afterwards.
void Block::PlaceBlock(BlockID id, bool showBlock, const std::string& spriteTag) {
    // Raised on every placement, even of the same id, so a flight or pop-in begun for the previous
    // content no longer matches.
    ++contentSerial;
    blockID = Utils::GetFinalBlockId(id);
    const bool empty = id == BlockID::Empty;
    if (engine::BoxCollider2D* collider = thisCollider.Get()) collider->SetEnabled(empty);
    isFilled = !empty;
    Show(blockImage, !empty && showBlock && !BlockIdUtils::IsUseSpecialVisual(blockID));
    Show(highlightImage, false);
    Show(filledImage, false);
    IsHighlighting = false;
    BlockSpriteTag = spriteTag.empty() ? BlockIdUtils::Name(blockID) : spriteTag;
    if (engine::Image* image = blockImage.Get())
        image->SetSprite(empty ? engine::Sprite() : BlockSprite(BlockSpriteTag));
    // A rebuilt board (a restore, an undo) must not keep the views of what the cell held before.
    SyncSpecialViews();
    if (blockID == BlockID::Star)
        if (StarBlock* star = starBlock.Get()) {
            engine::Weak<Block> self(this);
            star->Active([self] {
                if (Block* cell = self.Get()) cell->OnStarCleared();
            });
        }
    maxHp = 0;
    UpdateCurrentHp(0);
}

void Block::PlaceBlock(BlockID id, int maxHpValue, bool showBlock, const std::string& spriteTag) {
    PlaceBlock(id, showBlock, spriteTag);
    // Armed after the content is in, so the reset of the hit points above cannot count as an explosion.
    if (blockID == BlockID::TimeBomb)
        if (TimeBombBlock* bomb = timeBombBlock.Get()) {
            engine::Weak<Block> self(this);
            bomb->Active(
                maxHpValue,
                [self] {
                    if (Block* cell = self.Get()) cell->OnTimeBombTick();
                },
                [self] {
                    if (Block* cell = self.Get()) cell->OnTimeBombExploded();
                });
        }
    // The full count is kept beside the running one, so that ReactiveBomb can arm the bomb again
    // from the start.
    maxHp = maxHpValue;
    UpdateCurrentHp(maxHp);
}

// Stores the hit points and shows them. A time bomb shows the value on its own view, so the text
// is turned off. Elsewhere the text gives the hits left beyond the last one: 3 hit points show
// "2", and 1 or fewer show nothing.
void Block::UpdateCurrentHp(int value) {
    hp = value;
    engine::Text* text = txtHp.Get();
    if (blockID == BlockID::TimeBomb) {
        if (TimeBombBlock* bomb = timeBombBlock.Get()) bomb->SetTime(value);
        if (text != nullptr) text->SetEnabled(false);
        return;
    }
    if (text == nullptr) return;
    text->SetText(std::to_string(value - 1));
    text->SetEnabled(hp > 1);
}

bool Block::ReactiveBomb() {
    if (blockID != BlockID::TimeBomb) return false;
    // Placing the bomb anew gives it a fresh countdown of maxHp and new callbacks, while keeping
    // its current sprite tag.
    PlaceBlock(BlockID::TimeBomb, maxHp, true, BlockSpriteTag);
    return true;
}

void Block::PlaceHive(Hive* value) {
    hive = value;
    PlaceBlock(BlockID::Hive, true);
}

void Block::AssignLadyBug(LadyBug* value) { ladyBug = value; }

void Block::RemoveLadyBug(LadyBug* value) {
    // Only the bug that is still assigned can detach itself; a late call from an earlier one
    // leaves its successor in place.
    if (ladyBug.Get() == value) ladyBug = nullptr;
}

void Block::Highlight(const std::string& blockSpriteTag, bool highlightEmpty) {
    // The first highlight wins: a second call with another tag changes nothing until Reset, Clear
    // or PlaceBlock lowers the flag.
    if (IsHighlighting) return;
    IsHighlighting = true;
    if (!IsAvailable() || highlightEmpty) {
        // Gems and special contents keep their own look: frame only.
        const bool ownLook = static_cast<int>(blockID) >= static_cast<int>(BlockID::Sapphire);
        if (BlockEfxController* layer = blockEfxController.Get()) {
            layer->ShowBlockEfx(ownLook ? std::string() : blockSpriteTag, HighlightDuration);
        } else if (engine::Image* image = highlightImage.Get()) {
            // A cell without an effect layer marks the line with its highlight image.
            image->SetSprite(BlockSprite(ownLook || blockSpriteTag.empty() ? highlightSpriteTag : blockSpriteTag));
            image->SetEnabled(true);
        }
        if (Hive* group = hive.Get()) group->Highlight(true, HighlightDuration);
    } else {
        Show(filledImage, true);
    }
    efxSpriteTag = blockSpriteTag;
    if (BlockEfxController* layer = blockEfxController.Get()) layer->SetBlockSpriteTag(blockSpriteTag);
    // A highlighted cell counts as filled even if it is still available, as under a previewed
    // piece; Reset works the flag out again from the real content.
    isFilled = true;
}

void Block::Reset() {
    IsHighlighting = false;
    if (BlockEfxController* layer = blockEfxController.Get()) layer->Hide();
    Show(highlightImage, false);
    Show(filledImage, false);
    isFilled = !IsAvailable();
    if (Hive* group = hive.Get()) group->Highlight(false, 0);
}

void Block::ShowSelectedEfx(float duration) {
    if (BlockEfxController* layer = blockEfxController.Get()) layer->ShowSelectedEfx(duration);
}

void Block::UpdateEfxSpriteTagToSelf() {
    efxSpriteTag = BlockSpriteTag;
    if (BlockEfxController* layer = blockEfxController.Get()) layer->SetBlockSpriteTag(BlockSpriteTag);
}

// The tag is copied because EfxSpriteTag returns a reference to a string owned by the cell or its
// layer, which could change while the clear is running.
void Block::Clear() { Clear(std::string(EfxSpriteTag())); }

// Takes one hit. The order matters: effects play while the content is still known, then the hit
// point goes, the break is announced, and the cell is emptied last. An empty cell skips the block
// effects but still sends the event, with Empty as its id.
void Block::Clear(const std::string& blockSpriteTag) {
    IsHighlighting = false;
    Show(highlightImage, false);
    const BlockID broken = blockID;
    if (broken != BlockID::Empty) {
        if (BlockEfxController* layer = blockEfxController.Get()) layer->PlayBrokenEfx(blockSpriteTag);
        if (broken == BlockID::Star)
            if (StarBlock* star = starBlock.Get()) star->Clear();
        if (broken == BlockID::TimeBomb)
            if (TimeBombBlock* bomb = timeBombBlock.Get()) bomb->Clear();
    }
    if (ScoreMultiplierBonusBlock* marker = scoreMultiplierBonusBlock.Get(); marker != nullptr && marker->Multiplier() > 0)
        marker->Clear();
    UpdateCurrentHp(hp - 1);
    // A BlockCollect with hits left stays as it is: from 3 hit points it drops to 2, with no break
    // event, no emptying and no release of the ladybug.
    if (broken == BlockID::BlockCollect && hp > 0) return;

    // The bus handlers may touch this cell (a goal reacting to the break); keep it by handle.
    engine::Weak<Block> self(this);
    if (Broadcaster* bus = Broadcaster::Instance()) {
        BlockData data;
        data.BlockID = broken;
        data.ClearPosition = WorldPosition();
        data.Block = this;
        bus->DispatchEvent("ON_BLOCK_BREAK", data);
    }
    // A handler may have destroyed the cell, and going on would then touch freed members.
    if (self.Get() == nullptr) return;
    // Invulnerable content stays in the cell, though its break was announced and a ladybug on it
    // is still released below.
    if (!BlockIdUtils::IsInvulnerableBlock(broken)) PlaceBlock(BlockID::Empty, true);
    if (LadyBug* caught = ladyBug.Get()) {
        // Detached before its Clear runs, so the cell is already free for another bug and a
        // RemoveLadyBug call from the old one does nothing.
        ladyBug = nullptr;
        caught->Clear(LadyBugDespawnDelay);
    }
}

void Block::ClearWithRecueEffect() {
    if (BlockEfxController* layer = blockEfxController.Get()) layer->ShowRescueEfx();
    Clear();
}

// Lists the further cells that a gem takes along when it breaks, by the gem's id. Only
// Mode9x9Normal has such gems; other modes, other contents and a missing board give an empty list.
// Lines are appended as they come, so a cell can appear more than once and callers must cope with
// repeats.
std::vector<Block*> Block::GetBreakingBlocksEffected(GameMode gameMode) const {
    std::vector<Block*> cells;
    if (gameMode != GameMode::Mode9x9Normal) return cells;
    const GamePlay* board = GamePlay::Instance();
    if (board == nullptr) return cells;
    const int r = RowId;
    const int c = ColumnId;
    auto rounded = [&] {
        // Bounds the neighbours to the board's indexes, 0 to 8 for a size of 9.
        const int last = board->BoardSize() - 1;
        for (Vector2Int at : Utils::GetRoundedIds(r, c, 0, last))
            if (Block* cell = board->GetBlock(at.x, at.y)) cells.push_back(cell);
    };
    switch (blockID) {
    case BlockID::Sapphire:
        AppendLine(cells, board->GetEntireRow(r));
        AppendLine(cells, board->GetEntireColumn(c));
        break;
    case BlockID::Gold:
        rounded();
        break;
    case BlockID::RubyC:
        AppendLine(cells, board->GetEntireColumn(c));
        AppendLine(cells, board->GetEntireColumn(c - 1));
        AppendLine(cells, board->GetEntireColumn(c + 1));
        break;
    case BlockID::RubyR:
        AppendLine(cells, board->GetEntireRow(r));
        AppendLine(cells, board->GetEntireRow(r - 1));
        AppendLine(cells, board->GetEntireRow(r + 1));
        break;
    // The row and the column cross at this cell, and the neighbours overlap both, so repeats are
    // to be expected here.
    case BlockID::Diamond:
        AppendLine(cells, board->GetEntireRow(r));
        AppendLine(cells, board->GetEntireColumn(c));
        rounded();
        break;
    default:
        break;
    }
    return cells;
}

// Sends a pooled piece from a point to this cell and calls land once. Call it after PlaceBlock,
// because the serial taken here stands for the content being delivered. land gets false when the
// cell is gone or holds something newer by then, and must not reveal anything in that case. If no
// piece can start, land runs before Fly returns.
void Block::Fly(const char* poolId, BlockID flyingId, engine::Vector3 from, std::function<void(bool current)> land) {
    const unsigned serial = contentSerial;
    // Shared by the copies of arrive: the piece and the timeout both hold one, and whichever comes
    // first lands the content while the other does nothing.
    auto done = std::make_shared<bool>(false);
    engine::Weak<Block> self(this);
    std::function<void()> arrive = [self, serial, done, land] {
        if (*done) return;
        *done = true;
        Block* cell = self.Get();
        land(cell != nullptr && cell->contentSerial == serial);
    };

    const std::string pool = poolId;
    bool started = false;
    try {
        PoolManager* pools = PoolManager::Instance();
        const engine::Vector3 to = WorldPosition();
        // A star travels as a FlyingBlock and other content as a FlyingGem, so the pool id passed
        // in must match the type asked for here.
        if (pools != nullptr && flyingId == BlockID::Star) {
            if (auto* piece = pools->Spawn<FlyingBlock>(pool)) {
                piece->Move(flyingId, from, to, arrive);
                started = true;
            }
        } else if (pools != nullptr) {
            if (auto* piece = pools->Spawn<FlyingGem>(pool)) {
                piece->Move(static_cast<int>(flyingId), from, to, arrive);
                started = true;
            }
        }
    } catch (const std::exception& e) {
        // A failed spawn or move must not escape: the content is already placed but hidden, and
        // the fallback below still has to reveal it.
        engine::Log::Error("[Block] Fly: " + pool + " could not start: " + e.what());
    }
    if (!started) {
        // The content is already in the cell: show it in place rather than leave it unseen.
        engine::Log::Error("[Block] Fly: no " + pool + " to fly " + BlockIdUtils::Name(flyingId) + " into " +
                           GetGameObject().Name());
        arrive();
        return;
    }
    // A flight that never reports back must not keep its content hidden.
    Invoke("FlightTimeout", FlightTimeout, arrive);
}

// Puts a gem in the cell at once and reveals it after its flight. Empty and Block are refused
// without a call to onComplete; otherwise onComplete runs after the landing, even when the cell
// was refilled meanwhile.
void Block::PlaceGem(BlockID id, engine::Vector3 from, std::function<void()> onComplete) {
    if (id == BlockID::Empty || id == BlockID::Block) return;
    PlaceBlock(id, false);
    engine::Weak<Block> self(this);
    // The flight takes blockID rather than id, since PlaceBlock may have resolved id to a
    // different final one.
    Fly("FlyingGem", blockID, from, [self, onComplete](bool current) {
        Block* cell = self.Get();
        BlockEfxController* layer = current && cell != nullptr ? cell->blockEfxController.Get() : nullptr;
        if (layer == nullptr) {
            if (current && cell != nullptr) Show(cell->blockImage, true);
            if (onComplete) onComplete();
            return;
        }
        // The pop-in ends before the gem's own image takes over.
        const unsigned serial = cell->contentSerial;
        layer->ShowCreatingEfx(BlockSprite(cell->BlockSpriteTag), [self, serial, onComplete] {
            if (Block* landed = self.Get(); landed != nullptr && landed->contentSerial == serial)
                Show(landed->blockImage, true);
            if (onComplete) onComplete();
        });
    });
}

void Block::PlaceStar(engine::Vector3 from, std::function<void()> onComplete) {
    PlaceBlock(BlockID::Star, false);
    // PlaceBlock has just activated the star's view, so it is taken down again until the piece
    // lands; otherwise the star would be seen in the cell and in flight together.
    if (StarBlock* star = starBlock.Get()) star->DeActive();
    engine::Weak<Block> self(this);
    Fly("FlyingBlock", BlockID::Star, from, [self, onComplete](bool current) {
        // A star cleared or replaced during its flight is not activated again; onComplete still
        // runs, so a caller waiting for the landing is not held up.
        if (Block* cell = self.Get(); current && cell != nullptr)
            if (StarBlock* star = cell->starBlock.Get())
                star->Active([self] {
                    if (Block* owner = self.Get()) owner->OnStarCleared();
                });
        if (onComplete) onComplete();
    });
}

bool Block::IsAvailableForLadyBug() const { return !IsAvailable() && !ladyBug; }

// Collect blocks are kept out of the break skill, and of the shake skill, which asks the same
// question.
bool Block::IsAvailableForBreakSkill() const { return !IsAvailable() && blockID != BlockID::BlockCollect; }

bool Block::IsAvailableForShakeSkill() const { return IsAvailableForBreakSkill(); }

bool Block::IsAvailableForScoreMultiplierBonus() const {
    const ScoreMultiplierBonusBlock* marker = scoreMultiplierBonusBlock.Get();
    // A cell without a marker still passes on its block id alone, and ActivateScoreMultiplierBonus
    // then does nothing for it.
    return BlockIdUtils::IsScoreMultiplierActiveableBlocks(blockID) && (marker == nullptr || !marker->IsActivated());
}

void Block::OnTimeBombTick() {
    // Written straight to hp: the bomb already has this time, and UpdateCurrentHp would only send
    // it back through SetTime.
    if (const TimeBombBlock* bomb = timeBombBlock.Get()) hp = bomb->TimeLeft();
}

void Block::OnTimeBombExploded() { BoardHooks::CallOnBombExploded(*this); }
