#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

class PoolManager;

// The pools of the hive, bee and ladybug views in a play scene's PoolManager.
class CreaturePools {
public:
    static constexpr const char* HivePoolId = "Hive";
    static constexpr const char* BeePoolId = "Bee";
    // The one ladybug kind of the shipped level tables.
    static constexpr const char* DefaultLadyBugKind = "LadyBug";

    static constexpr int HiveInstances = 4;
    static constexpr int BeeInstances = 6;
    static constexpr int LadyBugInstances = 2;

    // Registers the view templates with the manager's runtime and adds a pool
    // for "Hive", "Bee" and every ladybug kind (LadyBugKinds() when none are
    // given). Call before the manager starts; kinds it already pools are skipped.
    static void Register(PoolManager& pools, std::vector<std::string> ladyBugKinds = {});

    // The default kind and every kind the loaded puzzle table asks for, in first-seen order.
    static std::vector<std::string> LadyBugKinds();

    static std::string TemplateName(const std::string& poolId);

    // A bee from the pools flies from `from` to `to`; `landed` runs when it
    // arrives, or at once (false returned) when no bee could be taken.
    static bool FlyBee(engine::Vector3 from, engine::Vector3 to, std::function<void()> landed);
};
