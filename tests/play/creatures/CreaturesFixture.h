/*
 * Sets up a scene with the creature pools on a clock stepped by hand. The constructor points the
 * data folder and preferences at a temporary folder and seeds the random numbers before it loads
 * the scene, then fills the pool manager and steps one frame. Spawn lends creatures from those
 * pools. The destructor clears the preferences and resets the data folder, which are reached
 * statically and would otherwise carry over to the next test.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "play/creatures/CreaturePools.h"
#include "shell/pool/PoolManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace creatures_tests {

// Frames of 1/64 s, so the creatures' waits end on exact frames.
constexpr engine::Ticks Frame = 15625;
constexpr int PerSecond = 64;

// Rounds to the nearest frame: 0.5 s gives 32, and 0.65 s is 41.6 frames and gives 42.
inline int FramesFor(float seconds) { return static_cast<int>(seconds * PerSecond + 0.5f); }

// The state an animator shows or is fading to.
inline std::string StateOf(const engine::Animator& animator) {
    // During a fade the target state counts, so a test can check a new state right after the call
    // that starts it.
    return animator.IsInTransition() ? animator.NextStateName() : animator.CurrentStateName();
}

// A scene whose pool manager holds the creature pools, started.
class CreaturesFixture : public ::testing::Test {
protected:
    explicit CreaturesFixture(std::vector<std::string> ladyBugKinds = {"LadyBug"}) {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        engine::Random::Shared().Seed(9);
        scene = &driver.LoadEmptyScene("Play");
        engine::GameObject& managerObject = scene->CreateObject("Pools");
        // The manager stays off until its parent and pools are set, and is switched on only then.
        managerObject.SetActive(false);
        pools = &managerObject.AddComponent<PoolManager>();
        container = &scene->CreateObject("Creatures");
        pools->parent = container;
        CreaturePools::Register(*pools, std::move(ladyBugKinds));
        managerObject.SetActive(true);
        driver.Step();
    }

    ~CreaturesFixture() override {
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    template <class T>
    T& Spawn(const std::string& id) {
        T* item = pools->Spawn<T>(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }

    testing_support::TempFolder folder;
    testing_support::FrameDriver driver{Frame};
    engine::Scene* scene = nullptr;
    engine::GameObject* container = nullptr;
    PoolManager* pools = nullptr;
};

} // namespace creatures_tests
