/*
 * Runs the row of offered shapes from the first deal to each refill. PrepareShapeContainer builds
 * a weighted pool from the spawn data and then seats saved or freshly drawn shapes; afterwards the
 * shape-placed event drives UpdateShapeContainers, which refills an emptied row or closes its gaps
 * and then has the fit tested. The pool and its ratios are parallel lists and must change
 * together. The pool's pointers lead into the settings catalogue, so the settings must outlive
 * them. A slot's blockShape handle is what the fit test, the save and the boosters read.
 */
#include "play/shapes/BlockShapesController.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/utils/RandomUtils.h"
#include "play/levels/LevelupSystem.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapePlacementChecker.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "play/shapes/ShapeHooks.h"
#include "shell/pool/FlyingGem.h"
#include "shell/pool/PoolManager.h"

#include <algorithm>
#include <exception>

namespace {

// Searches from the start again after each cut until no marker is left, so "Bar(Clone)(Clone)"
// ends as "Bar".
void StripClone(engine::GameObject& object) {
    std::string name = object.Name();
    const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    object.SetName(name);
}

void SlideHome(engine::GameObject& object, float duration, float delay) {
    // Only x is animated. The y is read at the call and kept, so the starting position must be set
    // before this runs.
    const engine::Vector2 at = object.GetTransform().AnchoredPosition();
    engine::Tweens::AnchoredMove(object, {0, at.y}, duration).SetDelay(delay).SetEase(engine::Ease::OutQuad);
}

} // namespace

void BlockShapesController::Awake() {
    // CheckBlockShapeCanPlaced dereferences this pointer without a test, so it has to be set
    // before the first fit check.
    blockShapePlacementChecker = ShapeRowWiring::CheckerOf(GetGameObject(), blockShapePlacementChecker);
}

void BlockShapesController::OnEnable() {
    // The callback holds a bare this, so the subscription has to end in OnDisable.
    wiring.Listen(ShapeHooks::OnShapePlacedEvent, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void BlockShapesController::OnDisable() { wiring.StopListening(); }

void BlockShapesController::SetSettings(std::shared_ptr<const GamePlaySettings> value) {
    settings = std::move(value);
    // The pool entries and block1x1 point into the previous catalogue, which the assignment above
    // may have released. UpdateShapePool has to run again before weighted deals resume.
    blockShapesPool.clear();
    blockShapesPoolRatio.clear();
    block1x1 = nullptr;
}

void BlockShapesController::LateUpdate() { KeepLiftedShapeOnTop(); }

void BlockShapesController::KeepLiftedShapeOnTop() {
    const bool lifted = std::any_of(allShapeContainers.begin(), allShapeContainers.end(), [](const ShapeContainer* slot) {
        const BlockShape* shape = slot != nullptr ? slot->blockShape.Get() : nullptr;
        return shape != nullptr && shape->IsLifted();
    });
    engine::GameObject& row = GetGameObject();
    // restingSiblingIndex doubles as the state: while it holds a value the row is raised. It is
    // taken once, before the move to last place, so later frames of the same lift cannot overwrite
    // it with the raised position.
    if (lifted && !restingSiblingIndex) {
        restingSiblingIndex = row.SiblingIndex();
        row.SetAsLastSibling();
    } else if (!lifted && restingSiblingIndex) {
        row.SetSiblingIndex(*restingSiblingIndex);
        restingSiblingIndex.reset();
    }
}

const GamePlaySettings& BlockShapesController::Settings() const {
    // Once latched, a later GamePlaySettings::SetCurrent does not reach this row; only SetSettings
    // replaces the object.
    if (!settings) settings = GamePlaySettings::Current();
    return *settings;
}

const GameModeSettings& BlockShapesController::ModeSettings() const { return Settings().mode_9X9; }

std::pair<std::vector<std::string>, std::vector<float>> BlockShapesController::SpawnData() const {
    if (spawnData) return spawnData();
    LevelupSystem* levels = LevelupSystem::Instance();
    // Empty lists leave the pool empty, and GetBlockShape then draws from the whole catalogue.
    if (levels == nullptr) return {};
    LevelupSystem::TileData data = levels->GetTileDataForSpawn();
    return {std::move(data.tiles), std::move(data.ratios)};
}

// New shapes are made under the row and moved into their slot at once.
engine::GameObject& BlockShapesController::Staging() { return GetGameObject(); }

void BlockShapesController::PrepareShapeContainer(const SavedShapeRow* saved) {
    // The scale and the pool come first, because seating a shape reads shapeInactiveScale and
    // drawing one reads the pool.
    const float s = ModeSettings().shapeInactiveSize;
    shapeInactiveScale = {s, s, s};
    UpdateShapePool();
    if (saved != nullptr && !saved->currentShapesInfo.empty()) {
        FillAllShapeContainers(saved->currentShapesInfo);
        totalShapesPlaced = saved->totalShapesPlaced;
    } else {
        FillAllShapeContainers();
        totalShapesPlaced = 0;
    }
}

void BlockShapesController::UpdateShapePool() {
    auto [tiles, ratios] = SpawnData();
    const GamePlaySettings& catalogue = Settings();
    blockShapesPool.clear();
    blockShapesPoolRatio.clear();
    // Ids and ratios pair up by index, and a surplus on either side is ignored. An unknown id
    // drops its ratio too: with ids A, X, B, ratios 5, 3, 2 and no X in the catalogue, the pool
    // becomes A, B with 5, 2.
    for (size_t i = 0; i < tiles.size() && i < ratios.size(); ++i) {
        const ShapeTemplate* shape = catalogue.FindShape(tiles[i]);
        if (shape == nullptr) continue;
        blockShapesPool.push_back(shape);
        blockShapesPoolRatio.push_back(ratios[i]);
        // The first single-tile shape found stays through later pool updates and ResetGame, so
        // ChangeRandomBlockShapeTo1x1 can use it even when the current pool lacks it.
        if (block1x1 == nullptr && shape->Size() == 1) block1x1 = shape;
    }
}

BlockShape* BlockShapesController::GetBlockShape() {
    engine::Random& random = engine::Random::Shared();
    const ShapeTemplate* chosen = nullptr;
    if (!blockShapesPool.empty()) {
        int index = RandomUtils::GetRandomIndex(blockShapesPoolRatio);
        // A negative index means the weighted pick made no choice; every pool entry then has the
        // same chance.
        if (index < 0) index = random.Range(0, static_cast<int>(blockShapesPool.size()));
        chosen = blockShapesPool[static_cast<size_t>(index)];
    } else {
        engine::Log::Warning("Block shape pool is empty. Fallback to all shapes.");
        const auto& all = Settings().allBlockShapes;
        if (!all.empty()) chosen = &all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))];
    }
    if (chosen == nullptr) {
        engine::Log::Error("There is no block shape to spawn!");
        return nullptr;
    }
    BlockShape& shape = BlockShape::Create(Staging(), *chosen, ModeSettings());
    StripClone(shape.GetGameObject());
    // Every dealt shape comes in one of the four quarter-turns, rotation allowed or not.
    shape.GetTransform().SetLocalEulerAngles({0, 0, 90.0f * random.Range(0, 4)});
    return &shape;
}

BlockShape* BlockShapesController::GetBlockShape(const ShapeTemplate& shapeTemplate, float rotation) {
    BlockShape& shape = BlockShape::Create(Staging(), shapeTemplate, ModeSettings());
    StripClone(shape.GetGameObject());
    shape.GetTransform().SetLocalEulerAngles({0, 0, rotation});
    return &shape;
}

void BlockShapesController::SeatShape(ShapeContainer& slot, BlockShape& shape, float fromX, float duration, float delay) {
    engine::GameObject& object = shape.GetGameObject();
    engine::Transform* parent = slot.blockParent != nullptr ? slot.blockParent : &slot.GetTransform();
    // The parent is set first because scale and position are relative to it, and SlideHome runs
    // last because it starts from the anchored position set here. With fromX 2500, duration 0.5
    // and delay 0.3, the shape waits 0.3 s at x 2500 and then takes 0.5 s to reach x 0.
    object.SetParent(&parent->GetGameObject(), false);
    slot.blockShape = &shape;
    object.GetTransform().SetLocalScale(shapeInactiveScale);
    object.GetTransform().SetAnchoredPosition({fromX, 0});
    SlideHome(object, duration, delay);
}

void BlockShapesController::FillShapeInContainer(ShapeContainer& slot) {
    // An occupied slot is left alone, so filling the whole row only tops up its gaps.
    if (!slot.IsEmpty()) return;
    if (BlockShape* shape = GetBlockShape()) SeatShape(slot, *shape, 2500, 0.5f, 0.3f);
}

void BlockShapesController::FillShapeInContainer(ShapeContainer& slot, const ShapeTemplate* shapeTemplate, float rotation,
                                                 const ShapeInfo* look) {
    if (!slot.IsEmpty() || shapeTemplate == nullptr) return;
    BlockShape* shape = GetBlockShape(*shapeTemplate, rotation);
    if (shape == nullptr) return;
    if (look != nullptr) shape->KeepLook(*look);
    SeatShape(slot, *shape, 1500, 0.5f, 0.3f);
}

// Deals at most one shape, and only into the last slot; gaps further left wait until a shape moves
// into them.
void BlockShapesController::FillLastShapeContainer() {
    if (allShapeContainers.empty()) return;
    ShapeContainer& last = *allShapeContainers.back();
    if (!last.IsEmpty()) return;
    if (BlockShape* shape = GetBlockShape()) SeatShape(last, *shape, 300, 0.3f, 0.1f);
}

void BlockShapesController::FillAllShapeContainers() {
    for (ShapeContainer* slot : allShapeContainers) FillShapeInContainer(*slot);
}

void BlockShapesController::FillAllShapeContainers(const std::vector<ShapeInfo>& saved) {
    if (saved.empty()) return;
    // The cursor counts used slots, not saved entries: with A, a retired id and B saved, A goes to
    // slot 0, B to slot 1 and slot 2 stays empty. The slots should be empty beforehand, since an
    // occupied one keeps its shape while the cursor still moves past it.
    size_t cursor = 0;
    for (const ShapeInfo& entry : saved) {
        if (cursor >= allShapeContainers.size()) break;
        const ShapeTemplate* shapeTemplate = Settings().FindShape(entry.id);
        // Empty slots and retired ids close up to the left.
        if (shapeTemplate == nullptr) continue;
        FillShapeInContainer(*allShapeContainers[cursor], shapeTemplate, entry.shapeRotation, &entry);
        ++cursor;
    }
    // Fades the shapes that do not fit and may send the event, but unlike
    // CheckAllShapesCanbePlaced it does not itself ask for a rescue.
    CheckBlockShapeCanPlaced();
}

void BlockShapesController::GamePlayUI_OnShapePlacedEvent() {
    // The count rises after the row update, so a rescue requested by the immediate check still
    // sees the old total.
    UpdateShapeContainers();
    ++totalShapesPlaced;
}

void BlockShapesController::UpdateShapeContainers() {
    if (IsAllShapeContainerEmpty()) {
        FillAllShapeContainers();
        // After the new shapes have slid in.
        Invoke(CheckAllShapesInvokeName, RefillCheckDelay, [this] { CheckAllShapesCanbePlaced(); });
        return;
    }
    // Without alwaysKeepFilled a used slot stays empty until the last shape is gone and the branch
    // above deals a full row.
    if (ModeSettings().alwaysKeepFilled) ReorderShapeContainer();
    CheckAllShapesCanbePlaced();
}

// Closes gaps by moving each shape into the leftmost empty slot before it, which keeps the shapes
// in their order, and then deals one new shape at the end.
void BlockShapesController::ReorderShapeContainer() {
    ShapeContainer* empty = nullptr;
    size_t emptyIndex = 0;
    for (size_t i = 0; i < allShapeContainers.size(); ++i) {
        ShapeContainer& slot = *allShapeContainers[i];
        if (BlockShape* shape = slot.blockShape.Get()) {
            if (empty == nullptr) continue;
            engine::Transform* parent = empty->blockParent != nullptr ? empty->blockParent : &empty->GetTransform();
            shape->GetGameObject().SetParent(&parent->GetGameObject(), false);
            empty->blockShape = shape;
            slot.blockShape.Reset();
            SlideHome(shape->GetGameObject(), 0.3f, 0.1f);
            empty = nullptr;
            // The moved shape leaves a new gap, so the scan resumes just after the slot that was
            // filled. For a gap, A, B: A moves to slot 0, the scan returns to slot 1 and finds it
            // empty, B moves there, and slot 2 is left for FillLastShapeContainer.
            i = emptyIndex;
        } else if (empty == nullptr) {
            empty = &slot;
            emptyIndex = i;
        }
    }
    FillLastShapeContainer();
}

bool BlockShapesController::IsAllShapeContainerEmpty() const {
    for (const ShapeContainer* slot : allShapeContainers)
        if (!slot->IsEmpty()) return false;
    return true;
}

// Syncs the board once and tests every shape against that same state, so the board must not change
// during the loop. A row without shapes returns false, just like a row in which nothing fits.
bool BlockShapesController::CheckBlockShapeCanPlaced() {
    BlockShapePlacementChecker& checker = *blockShapePlacementChecker;
    checker.SyncBoard();
    bool anyFits = false;
    bool anyMisses = false;
    for (ShapeContainer* slot : allShapeContainers) {
        BlockShape* shape = slot->blockShape.Get();
        if (shape == nullptr) continue;
        // A synced side above BoardBits::MaxSide cannot be held as bits, so the collider scan
        // decides instead.
        const bool fits =
            checker.Board().Supported() ? checker.FitsOnSyncedBoard(*shape) : checker.CheckShapeCanbePlacedByScan(*shape);
        if (auto* group = shape->GetGameObject().GetComponent<engine::CanvasGroup>()) group->Alpha = fits ? 1.0f : 0.5f;
        anyFits = anyFits || fits;
        anyMisses = anyMisses || !fits;
    }
    if (anyMisses)
        if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent("ON_HAVE_SHAPE_CAN_NOT_BE_PLACED");
    return anyFits;
}

// One fitting shape is enough to play on; the rescue is requested only when none fits.
void BlockShapesController::CheckAllShapesCanbePlaced() {
    if (!CheckBlockShapeCanPlaced()) ShapeHooks::CallTryRescueGame(GameOverReason::GRID_FILLED);
}

// Writes one entry per slot, blank for an empty one, so an entry's index is its slot. On restore
// the z angle returns as the rotation, and the written look goes back through KeepLook.
std::vector<ShapeInfo> BlockShapesController::GetCurrentShapesInfo() const {
    std::vector<ShapeInfo> row;
    row.reserve(allShapeContainers.size());
    for (const ShapeContainer* slot : allShapeContainers) {
        if (const BlockShape* shape = slot->blockShape.Get()) {
            row.emplace_back(shape->isAdvanceShape, shape->id, shape->GetTransform().LocalEulerAngles().z);
            shape->WriteLook(row.back());
        } else
            row.emplace_back(false, std::string(), 0.0f);
    }
    return row;
}

// Keeps block1x1. Until UpdateShapePool runs again, the empty pool makes any deal an even draw
// from the whole catalogue.
void BlockShapesController::ResetGame() {
    blockShapesPool.clear();
    blockShapesPoolRatio.clear();
    for (ShapeContainer* slot : allShapeContainers) slot->Reset();
}

std::vector<ShapeContainer*> BlockShapesController::GetShapeCanChangeTo1x1() const {
    std::vector<ShapeContainer*> candidates;
    for (ShapeContainer* slot : allShapeContainers) {
        const BlockShape* shape = slot->blockShape.Get();
        if (shape != nullptr && shape->Size() != 1 && !shape->IsPlaced) candidates.push_back(slot);
    }
    return candidates;
}

void BlockShapesController::ChangeRandomBlockShapeTo1x1(std::vector<engine::Vector3> positions) {
    if (block1x1 == nullptr) {
        engine::Log::Error("Block 1x1 not found!");
        return;
    }
    std::vector<ShapeContainer*> candidates = GetShapeCanChangeTo1x1();
    engine::Random& random = engine::Random::Shared();
    // Each round pairs a random position with a random slot and removes both, so no entry is used
    // twice and the shorter list sets the count: 5 positions and 3 candidates give 3 changes.
    while (!positions.empty() && !candidates.empty()) {
        const size_t p = static_cast<size_t>(random.Range(0, static_cast<int>(positions.size())));
        const size_t c = static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())));
        const engine::Vector3 from = positions[p];
        engine::Weak<ShapeContainer> slot(candidates[c]);
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(p));
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(c));

        engine::Weak<BlockShapesController> self(this);
        const ShapeTemplate* single = block1x1;
        // Runs when the gem arrives, by which time the controller or the slot may be gone, so the
        // weak handles are tested first. The old shape is reset before the new one is made. The
        // single tile does not slide in but grows in place: with an inactive scale of 0.5 it goes
        // from 0.25 to 0.5.
        auto land = std::make_shared<std::function<void()>>([self, slot, single] {
            BlockShapesController* controller = self.Get();
            ShapeContainer* target = slot.Get();
            if (controller == nullptr || target == nullptr) return;
            target->Reset();
            BlockShape* shape = controller->GetBlockShape(*single, 0);
            if (shape == nullptr) return;
            engine::GameObject& object = shape->GetGameObject();
            engine::Transform* parent = target->blockParent != nullptr ? target->blockParent : &target->GetTransform();
            object.SetParent(&parent->GetGameObject(), false);
            object.GetTransform().SetLocalPosition({0, 0, 0});
            object.GetTransform().SetLocalScale(controller->shapeInactiveScale * 0.5f);
            engine::Tweens::Scale(object, controller->shapeInactiveScale, 0.5f);
            target->blockShape = shape;
        });
        // The flight gets a copy of arrive, and the fallback below calls it too if started stays
        // false, for instance when Move throws after using it. The copies share this flag, and it
        // is set before landing, so a slot changes at most once.
        auto once = std::make_shared<bool>(false);
        std::function<void()> arrive = [land, once] {
            if (*once) return;
            *once = true;
            (*land)();
        };
        bool started = false;
        try {
            if (PoolManager* pools = PoolManager::Instance()) {
                if (auto* gem = pools->Spawn<FlyingGem>("FlyingGem")) {
                    gem->Move(static_cast<int>(BlockID::Pearl), from, slot->GetTransform().Position(),
                              arrive);
                    started = true;
                }
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[BlockShapesController] ChangeRandomBlockShapeTo1x1: ") + e.what());
        }
        // Without a flight the pearl's change still happens.
        if (!started) arrive();
    }
}

// Returns 0.25 when at least one shape was turned and 0 for an empty row.
float BlockShapesController::RotateAllBlockShape() {
    bool turned = false;
    for (ShapeContainer* slot : allShapeContainers) {
        if (BlockShape* shape = slot->blockShape.Get()) {
            shape->ResetShapeWithAddRotation();
            turned = true;
        }
    }
    return turned ? 0.25f : 0.0f;
}

void BlockShapesController::GetNewBlockShapes() {
    for (ShapeContainer* slot : allShapeContainers)
        if (!slot->IsEmpty()) slot->Reset();
    // Once the resets have emptied the row, this deals a full one and delays the fit check.
    // totalShapesPlaced stays as it is, because nothing was placed.
    UpdateShapeContainers();
}
