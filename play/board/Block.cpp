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

// Without a multiplier part the cell has no id; the part arrives with the bonus cells.
int Block::ScoreMultiplierBonusBlockId() const { return -1; }

int Block::GetScoreMultiplierBonus() const { return 0; }

engine::Vector3 Block::WorldPosition() const { return GetTransform().Position(); }

void Block::Show(const engine::Weak<engine::Image>& image, bool visible) {
    if (engine::Image* target = image.Get()) target->SetEnabled(visible);
}

void Block::SetBlockLocation(int rowIndex, int columnIndex) {
    RowId = rowIndex;
    ColumnId = columnIndex;
    DictId = columnIndex + rowIndex * 100;
}

void Block::PlaceBlock(BlockID id, bool showBlock, const std::string& spriteTag) {
    ++contentSerial;
    blockID = Utils::GetFinalBlockId(id);
    const bool empty = id == BlockID::Empty;
    if (engine::BoxCollider2D* collider = thisCollider.Get()) collider->SetEnabled(empty);
    isFilled = !empty;
    Show(blockImage, !empty && showBlock && !BlockIdUtils::HasOwnVisual(blockID));
    Show(highlightImage, false);
    Show(filledImage, false);
    IsHighlighting = false;
    BlockSpriteTag = spriteTag.empty() ? BlockIdUtils::Name(blockID) : spriteTag;
    if (engine::Image* image = blockImage.Get())
        image->SetSprite(empty ? engine::Sprite() : BlockSprite(BlockSpriteTag));
    maxHp = 0;
    UpdateCurrentHp(0);
}

void Block::PlaceBlock(BlockID id, int maxHpValue, bool showBlock, const std::string& spriteTag) {
    PlaceBlock(id, showBlock, spriteTag);
    maxHp = maxHpValue;
    UpdateCurrentHp(maxHp);
}

void Block::UpdateCurrentHp(int value) {
    hp = value;
    engine::Text* text = txtHp.Get();
    if (blockID == BlockID::TimeBomb) {
        if (text != nullptr) text->SetEnabled(false);
        return;
    }
    if (text == nullptr) return;
    text->SetText(std::to_string(value - 1));
    text->SetEnabled(hp > 1);
}

bool Block::ReactiveBomb() {
    if (blockID != BlockID::TimeBomb) return false;
    PlaceBlock(BlockID::TimeBomb, maxHp, true, BlockSpriteTag);
    return true;
}

void Block::Highlight(const std::string& blockSpriteTag, bool highlightEmpty) {
    if (IsHighlighting) return;
    IsHighlighting = true;
    if (!IsAvailable() || highlightEmpty) {
        // Until the effect layer exists its block effect is drawn by the highlight image:
        // in the dragged shape's colour, gems and special content in the plain highlight.
        const bool ownLook = static_cast<int>(blockID) >= static_cast<int>(BlockID::Sapphire);
        if (engine::Image* image = highlightImage.Get()) {
            image->SetSprite(BlockSprite(ownLook || blockSpriteTag.empty() ? highlightSpriteTag : blockSpriteTag));
            image->SetEnabled(true);
        }
    } else {
        Show(filledImage, true);
    }
    efxSpriteTag = blockSpriteTag;
    isFilled = true;
}

void Block::Reset() {
    IsHighlighting = false;
    Show(highlightImage, false);
    Show(filledImage, false);
    isFilled = !IsAvailable();
}

void Block::ShowSelectedEfx(float) {}

void Block::UpdateEfxSpriteTagToSelf() { efxSpriteTag = BlockSpriteTag; }

void Block::Clear() { Clear(efxSpriteTag); }

void Block::Clear(const std::string&) {
    IsHighlighting = false;
    Show(highlightImage, false);
    const BlockID broken = blockID;
    UpdateCurrentHp(hp - 1);
    if (broken == BlockID::BlockCollect && hp > 0) return;

    if (Broadcaster* bus = Broadcaster::Instance()) {
        BlockData data;
        data.BlockID = broken;
        data.ClearPosition = WorldPosition();
        data.Block = this;
        bus->DispatchEvent("ON_BLOCK_BREAK", data);
    }
    // A hive is never emptied by a clear.
    if (broken != BlockID::Hive) PlaceBlock(BlockID::Empty, true);
}

void Block::ClearWithRecueEffect() { Clear(); }

std::vector<Block*> Block::GetBreakingBlocksEffected(GameMode gameMode) const {
    std::vector<Block*> cells;
    if (gameMode != GameMode::Mode9x9Normal) return cells;
    const GamePlay* board = GamePlay::Instance();
    if (board == nullptr) return cells;
    const int r = RowId;
    const int c = ColumnId;
    auto rounded = [&] {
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

void Block::Fly(const char* poolId, BlockID flyingId, engine::Vector3 from, std::function<void(bool current)> land) {
    const unsigned serial = contentSerial;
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

void Block::PlaceGem(BlockID id, engine::Vector3 from, std::function<void()> onComplete) {
    if (id == BlockID::Empty || id == BlockID::Block) return;
    PlaceBlock(id, false);
    engine::Weak<Block> self(this);
    Fly("FlyingGem", blockID, from, [self, onComplete](bool current) {
        if (current) Show(self->blockImage, true);
        if (onComplete) onComplete();
    });
}

void Block::PlaceStar(engine::Vector3 from, std::function<void()> onComplete) {
    PlaceBlock(BlockID::Star, false);
    Fly("FlyingBlock", BlockID::Star, from, [onComplete](bool) {
        if (onComplete) onComplete();
    });
}

bool Block::IsAvailableForLadyBug() const { return !IsAvailable() && !ladyBug; }

bool Block::IsAvailableForBreakSkill() const { return !IsAvailable() && blockID != BlockID::BlockCollect; }

bool Block::IsAvailableForShakeSkill() const { return IsAvailableForBreakSkill(); }

bool Block::IsAvailableForScoreMultiplierBonus() const { return blockID == BlockID::Block; }

void Block::OnTimeBombTick() {}

void Block::OnTimeBombExploded() { BoardHooks::CallOnBombExploded(*this); }
