/*
 * Prepares the scene that the cell tests share: the pools behind the break effects, a record of
 * exploded bombs and short ways to reach a cell's views. The constructor registers the effect
 * templates, fills the pool manager and sets the bomb hook. A test then builds its board, clears
 * cells or raises placements on the bus, and reads the outcome through Busy, Exploded and the view
 * accessors.
 */
#pragma once

#include "play/board/BoardFixture.h"

#include "engine/anim/ParticleBurst.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/cells/BlockEfxController.h"
#include "play/cells/CellViews.h"
#include "play/cells/ScoreMultiplierBonusBlock.h"
#include "play/cells/StarBlock.h"
#include "play/cells/TimeBombBlock.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "shell/pool/BrokenEffect.h"
#include "shell/pool/FlyingBlock.h"
#include "shell/pool/PoolManager.h"
#include "shell/pool/ScoreMultiplierBrokenEffect.h"

#include <string>
#include <vector>

namespace cells_tests {

using board_tests::Break;
using board_tests::PerSecond;

// Colours the bursts take for the tags the tests use.
constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Green{0, 1, 0, 1};

// A board of cells with all their views, the pools the cells ask for, and a
// record of every bomb that reaches the rescue path.
class CellsFixture : public board_tests::BoardFixture {
protected:
    CellsFixture() {
        engine::Templates& templates = driver.Runtime.Templates();
        templates.Register("CellBurst", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<BrokenEffect>();
            effect.pieces.emplace_back(&root.CreateChild("Piece").AddComponent<engine::ParticleBurst>());
            // The two tags get different colours, so a test can tell from the burst which tag the
            // cell passed on.
            effect.colorConfigs = {{"Block5", Red}, {"Block2", Green}};
        });
        templates.Register("CellMarkerBurst",
                           [](engine::GameObject& root) { root.AddComponent<ScoreMultiplierBrokenEffect>(); });
        engine::GameObject& object = scene->CreateObject("Pools");
        // The object is off while the pool list is being filled and goes on once both pools are in
        // it, so whatever the manager does on becoming active finds the full list.
        object.SetActive(false);
        pools = &object.AddComponent<PoolManager>();
        for (auto [id, name] : {std::pair{"BrokenEffect", "CellBurst"}, {"ScoreMultiplierBrokenEffect", "CellMarkerBurst"}}) {
            PoolManager::Pool pool;
            pool.maxInstance = 1;
            // The first text is the id that Busy looks up, the second the name of a template
            // registered above. The two must match those places exactly.
            pool.itemTemplate = {id, name};
            pools->pools.push_back(pool);
        }
        object.SetActive(true);
        BoardHooks::OnBombExploded = [this](Block& cell) { Exploded.push_back(cell.DictId); };
    }

    // "ON_FINISH_PLACING_BLOCK" as a released shape raises it.
    void Placement(bool placed = true) {
        BlockShapePlacedData data;
        data.IsPlaced = placed;
        // The event reports one block although no cell is filled. It goes out on the bus alone and
        // leaves the board's contents to the test.
        data.ActiveBlockCount = 1;
        bus->DispatchEvent("ON_FINISH_PLACING_BLOCK", data);
    }
    void Placements(int count) {
        for (int i = 0; i < count; ++i) Placement();
    }

    // The pool's instances that are showing right now.
    template <class T>
    std::vector<T*> Busy(const std::string& poolId) {
        // An unknown pool id gives an empty list and no failure. The cast gives null for an
        // instance of another type, and that null would go into the list, so T has to match what
        // the pool's template creates.
        std::vector<T*> out;
        if (const PoolManager::Pool* pool = pools->FindPool(poolId))
            for (const auto& element : pool->elements)
                if (element && element->IsOnUsed()) out.push_back(dynamic_cast<T*>(element.Get()));
        return out;
    }

    // These accessors dereference the cell's view references without a check, so they are meant
    // for cells of a built board that have the view in question.
    static TimeBombBlock& Bomb(Block& cell) { return *cell.timeBombBlock; }
    static StarBlock& Star(Block& cell) { return *cell.starBlock; }
    static BlockEfxController& Efx(Block& cell) { return *cell.blockEfxController; }
    static ScoreMultiplierBonusBlock& Marker(Block& cell) { return *cell.scoreMultiplierBonusBlock; }
    static bool Shown(const engine::Component& view) { return view.GetGameObject().ActiveSelf(); }
    static std::string Playing(const engine::Weak<engine::SkeletonAnimation>& skeleton) {
        return skeleton->CurrentAnimationName(0);
    }

    // Set by the constructor and created as a component in the scene. A test may add further pools
    // to it before it places anything that needs them.
    PoolManager* pools = nullptr;
    // DictIds of the cells whose bomb went off, in order.
    std::vector<int> Exploded;
};

} // namespace cells_tests
