#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace testing_support {

// A test over a data folder and preferences of its own, with a runtime on a
// manual clock and a pointer to drive it. A fixture that builds scenes
// unloads them in its own destructor, while the hooks their objects reach are
// still installed; the preferences and the data folder go after that, here.
class SandboxFixture : public ::testing::Test {
protected:
    SandboxFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
    }
    ~SandboxFixture() override {
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    // Every scene goes, and the frame that destroys their objects runs.
    void UnloadScenes() {
        driver.Runtime.Scenes().UnloadAll();
        driver.Step();
    }

    TempFolder folder;
    FrameDriver driver;
    PointerDriver pointer{driver};
};

} // namespace testing_support
