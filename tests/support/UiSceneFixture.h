/*
 * Builds the scene a UI test works in and keeps pointers to its main parts. SetUp loads the scene,
 * then adds the canvas and the event system; until then the four pointers are null. They are plain
 * pointers that the fixture does not delete. Tests add objects with the helpers and act on them
 * through the pointer, which steps the same driver.
 */
#pragma once

#include "support/UiPlacement.h"

#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// A loaded scene with a canvas fitted to a 1080 x 1920 screen, an event system,
// and helpers to place UI objects in canvas coordinates.
class UiSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        driver.LoadEmptyScene("Ui");
        scene = driver.Runtime.Scenes().ActiveScene();
        // A failure here leaves SetUp before the scene is dereferenced, and GoogleTest then skips
        // the test body.
        ASSERT_NE(scene, nullptr);
        canvasObject = &MakeCanvas("Canvas");
        canvas = canvasObject->GetComponent<engine::Canvas>();
        events = &scene->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // Needs the scene, so it can be called once SetUp has stored it.
    engine::GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        engine::GameObject& root = scene->CreateObject(name);
        engine::Canvas& c = root.AddComponent<engine::Canvas>();
        c.SetSortOrder(sortOrder);
        c.FitScreen(engine::Input::DefaultScreenSize);
        return root;
    }

    static engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
        return testing_support::PlaceChild(parent, name, rect);
    }
    static engine::GameObject& Stretch(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = parent.CreateChild(name);
        child.GetTransform().StretchToParent();
        return child;
    }

    FrameDriver driver;
    // Declared after the driver because its constructor already reaches into the driver's runtime.
    PointerDriver pointer{driver};
    engine::Scene* scene = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

} // namespace testing_support
