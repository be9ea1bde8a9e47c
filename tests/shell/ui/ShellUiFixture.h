#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/popups/StandardPopups.h"
#include "shell/ui/UIManager.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace shell_ui_tests {

// A runtime on the manual clock with its own preference file, the crash
// breadcrumbs collected in order, and the touch gate open. Scenes are loaded
// through the scene manager, so their objects wake as in the game.
class ShellUiFixture : public ::testing::Test {
protected:
    ShellUiFixture() {
        engine::Preferences::Open(temp / "prefs.json");
        Corvend::InputManager::isTouchAvailable = true;
        CrashBreadcrumbs::Writer = [this](const std::string& text) { crumbs.push_back(text); };
    }
    ~ShellUiFixture() override {
        CrashBreadcrumbs::Reset();
        Corvend::InputManager::isTouchAvailable = true;
        engine::Preferences::Instance().DeleteAll();
    }

    // Registers a scene built by `builder`, loads it and steps a frame so it is active.
    engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder) {
        driver.Runtime.Scenes().Register(name, std::move(builder), 0);
        driver.Runtime.Scenes().LoadScene(name);
        driver.Step();
        engine::Scene* scene = driver.Runtime.Scenes().ActiveScene();
        for (auto& root : scene->Roots())
            if (auto* canvas = root->GetComponent<engine::Canvas>())
                canvas->FitScreen(engine::Input::DefaultScreenSize);
        return *scene;
    }

    // A scene with the shared parts every game scene has: background, UIManager and the standard popups.
    GameScenes::SceneParts LoadStandardScene(const std::string& background = "Background1") {
        StandardPopups::RegisterTemplates(driver.Runtime.Templates());
        GameScenes::SceneParts parts;
        LoadScene("Standard", [&](engine::Scene& scene) { parts = GameScenes::BuildSceneBase(scene, background); });
        return parts;
    }

    bool Crumbed(const std::string& text) const {
        return std::find(crumbs.begin(), crumbs.end(), text) != crumbs.end();
    }

    testing_support::TempFolder temp;
    testing_support::FrameDriver driver;
    testing_support::PointerDriver pointer{driver};
    engine::LogCapture log;
    std::vector<std::string> crumbs;
};

} // namespace shell_ui_tests
