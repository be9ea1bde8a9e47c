/*
 * Gives the animation tests a scene, a frame counter and a log, so that a test steps the clock and
 * then compares labels stamped with the frame they came on.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace anim_tests {

// A loaded test scene on the manual clock; frames count from the fixture's start.
class AnimFixture : public ::testing::Test {
public:
    AnimFixture() {
        driver.LoadEmptyScene("T");
    }

    engine::GameObject& Make(const std::string& name) {
        return driver.Runtime.Scenes().ActiveScene()->CreateObject(name);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the driver runs, so whatever fires during the first step is noted as
            // @1, not @0.
            ++frame;
            driver.Step();
        }
    }
    void Note(const std::string& label) { log.push_back(label + "@" + std::to_string(frame)); }
    std::function<void()> Mark(const std::string& label) {
        return [this, label] { Note(label); };
    }

    testing_support::FrameDriver driver;
    int frame = 0;
    std::vector<std::string> log;
};

} // namespace anim_tests
