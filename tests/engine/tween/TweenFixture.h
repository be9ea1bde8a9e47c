#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tween_tests {

// A loaded test scene on the manual clock; frames are counted from the
// fixture's start, so "frame 30" is 30 steps of 1/60 s after it.
class TweenFixture : public ::testing::Test {
public:
    TweenFixture() {
        driver.LoadEmptyScene("T");
    }

    engine::GameObject& Make(const std::string& name) {
        return driver.Runtime.Scenes().ActiveScene()->CreateObject(name);
    }
    engine::TweenManager& Manager() { return engine::TweenManager::For(driver.Runtime); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            driver.Step();
        }
    }
    // Records "label@frame" in the order things happen.
    std::function<void()> Mark(const std::string& label) {
        return [this, label] { log.push_back(label + "@" + std::to_string(frame)); };
    }

    testing_support::FrameDriver driver;
    int frame = 0;
    std::vector<std::string> log;
};

} // namespace tween_tests
