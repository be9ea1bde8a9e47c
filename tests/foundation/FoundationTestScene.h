#pragma once

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation_tests {

// A runtime on a manual clock with one empty scene loaded, and a second one to
// load when a test needs a scene change.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        driver.Runtime.Scenes().Register("First", [](engine::Scene&) {}, 0);
        driver.Runtime.Scenes().Register("Second", [](engine::Scene&) {}, 0);
        driver.Runtime.Scenes().LoadScene("First");
        driver.Step();
    }

    engine::Scene& ActiveScene() { return *driver.Runtime.Scenes().ActiveScene(); }
    engine::GameObject& Create(const std::string& name) { return ActiveScene().CreateObject(name); }
    void LoadSecondScene() {
        driver.Runtime.Scenes().LoadScene("Second");
        driver.Step();
    }

    testing_support::FrameDriver driver;
};

} // namespace foundation_tests
