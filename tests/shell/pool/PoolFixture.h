#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "shell/pool/PoolManager.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace pool_tests {

// Frames of 1/64 s, so times add up exactly.
constexpr engine::Ticks Frame = 15625;
constexpr int PerSecond = 64;

// The frames after which a wait of `seconds` started between frames is over.
inline int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(static_cast<double>(engine::SecondsToTicks(seconds)) / Frame));
}

inline engine::AnimationClip Clip(const std::string& name, float length) {
    engine::AnimationClip clip;
    clip.Name = name;
    clip.Length = length;
    return clip;
}

// A state per clip, and the "play" trigger the effects pull.
inline engine::Animator& AddAnimator(engine::GameObject& object,
                                     std::initializer_list<std::pair<const char*, float>> clips) {
    auto& animator = object.AddComponent<engine::Animator>();
    for (const auto& [name, length] : clips) animator.AddState(name, Clip(name, length));
    animator.AddTrigger("play");
    return animator;
}

// A play scene with a pool manager that is not started yet (its object is
// inactive), so a test lists its pools first. Instances go under "Container".
class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        scene = &driver.LoadEmptyScene("Play");
        managerObject = &scene->CreateObject("Pools");
        managerObject->SetActive(false);
        manager = &managerObject->AddComponent<PoolManager>();
        container = &scene->CreateObject("Container");
        manager->parent = container;
    }

    void AddPool(const std::string& id, const std::string& templateName, int maxInstance) {
        PoolManager::Pool pool;
        pool.maxInstance = maxInstance;
        pool.itemTemplate = {id, templateName};
        manager->pools.push_back(pool);
    }
    void StartPools() {
        managerObject->SetActive(true);
        driver.Step();
    }
    const PoolManager::Pool& PoolOf(const std::string& id) {
        const PoolManager::Pool* pool = manager->FindPool(id);
        EXPECT_NE(pool, nullptr) << id;
        return *pool;
    }

    engine::Templates& Templates() { return driver.Runtime.Templates(); }

    testing_support::FrameDriver driver{Frame};
    engine::Scene* scene = nullptr;
    engine::GameObject* managerObject = nullptr;
    engine::GameObject* container = nullptr;
    PoolManager* manager = nullptr;
};

} // namespace pool_tests
