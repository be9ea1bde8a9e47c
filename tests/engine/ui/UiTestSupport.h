/*
 * Gives the UI tests a text measurer with simple, exact metrics, a rectangle comparison with a
 * tolerance, and a fixture that loads an empty scene and puts a canvas in it. A derived fixture
 * that overrides SetUp has to call this one first, since the scene and canvas pointers are null
 * until it has run.
 */
#pragma once

#include "support/UiPlacement.h"

#include "engine/render/ITextMeasurer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ui_test {

using namespace engine;

// Every character is half its pixel size wide (bold ones 0.6), lines are 1.25
// sizes apart: layout rules can be checked with exact numbers.
class FixedMeasurer : public ITextMeasurer {
public:
    float Width(std::string_view text, FontWeight weight, FontSlant, int pixelSize) override {
        ++Calls;
        size_t characters = 0;
        // UTF-8 continuation bytes, 10xxxxxx, are skipped, so é counts as one character though it
        // takes two bytes.
        for (unsigned char c : text)
            if ((c & 0xc0) != 0x80) ++characters;
        return static_cast<float>(characters) * pixelSize * (weight == FontWeight::Bold ? 0.6f : 0.5f);
    }
    FontMetrics Metrics(FontWeight, FontSlant, int pixelSize) override {
        float s = static_cast<float>(pixelSize);
        // Size 20 gives an ascent of 16, a descent of 4 and a line step of 25.
        return {0.8f * s, 0.2f * s, s, 1.25f * s};
    }
    // Counts Width calls alone; Metrics doesn't add to it.
    int Calls = 0;
};

inline ::testing::AssertionResult RectNear(Rect got, Rect want, float tolerance = 0.01f) {
    if (std::abs(got.x - want.x) <= tolerance && std::abs(got.y - want.y) <= tolerance &&
        std::abs(got.width - want.width) <= tolerance && std::abs(got.height - want.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << got.x << ", " << got.y << ", " << got.width << ", " << got.height
                                         << "), expected (" << want.x << ", " << want.y << ", " << want.width << ", "
                                         << want.height << ")";
}

using TempFolder = testing_support::TempFolder;

// A loaded scene with a 1080 x 1920 canvas at scale 1.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        driver.LoadEmptyScene("Ui");
        scene = driver.Runtime.Scenes().ActiveScene();
        // A fatal failure here makes gtest skip the test body, so tests can use the pointers
        // unchecked.
        ASSERT_NE(scene, nullptr);
        canvasObject = &scene->CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvas->FitScreen({1080, 1920});
    }

    static engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
        return testing_support::PlaceChild(parent, name, rect);
    }

    // The rect of `object` in canvas units, lower-left corner from the canvas's lower-left.
    Rect InCanvas(const GameObject& object) const {
        Vector2 corners[4];
        object.GetTransform().WorldCorners(corners);
        Matrix2D toCanvas = canvasObject->GetTransform().WorldMatrix().Inverse();
        // Two opposite corners are enough only while the object isn't rotated against the canvas.
        // The canvas rect's own corner is subtracted below because it needn't be the origin: with
        // a rect starting at (-540, -960), the point (0, 0) becomes (540, 960).
        Vector2 a = toCanvas.Apply(corners[0]), c = toCanvas.Apply(corners[2]);
        Rect canvasRect = canvasObject->GetTransform().LocalRect();
        return {a.x - canvasRect.x, a.y - canvasRect.y, c.x - a.x, c.y - a.y};
    }

    testing_support::FrameDriver driver;
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace ui_test
