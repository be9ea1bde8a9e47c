/*
 * Builds complete widgets for the UI tests: each builder places an object on the canvas or a given
 * parent, adds images, texts and child objects, attaches the widget component and links it to its
 * parts. Tests get a reference to the finished component and drive it with the pointer and frame
 * driver inherited from the base fixture. The returned references do not keep anything alive, so a
 * test must not use one after destroying its object.
 */
#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/UiSceneFixture.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {

using namespace engine;

// The shared UI scene plus builders for each widget laid out in canvas coordinates.
class UiScene : public testing_support::UiSceneFixture {
protected:
    static Image& AddImage(GameObject& object, Color color) {
        Image& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    static Text& AddText(GameObject& object, const std::string& text, float size, Color color) {
        Text& label = object.AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(color);
        return label;
    }

    // The name doubles as the label's text.
    Button& MakeButton(const std::string& name, Rect rect, Color color = {0.2f, 0.5f, 0.9f, 1}) {
        GameObject& object = Place(*canvasObject, name, rect);
        AddImage(object, color);
        AddText(Stretch(object, "Label"), name, 48, Color::White());
        return object.AddComponent<Button>();
    }

    Toggle& MakeToggle(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& object = Place(parent, name, rect);
        AddImage(object, {0.85f, 0.85f, 0.85f, 1});
        GameObject& check = Stretch(object, "Checkmark");
        // A stretched child's size delta is added to its parent's size, so -30 makes the mark 30
        // units smaller each way: 70 by 70 in a 100-unit toggle.
        check.GetTransform().SetSizeDelta({-30, -30});
        AddImage(check, {0.1f, 0.6f, 0.2f, 1});
        Toggle& toggle = object.AddComponent<Toggle>();
        toggle.Graphic = Weak<GameObject>(&check);
        return toggle;
    }

    // Background, a fill area holding the fill, and a handle slide area holding a 40-unit handle.
    Slider& MakeSlider(const std::string& name, Rect rect) {
        GameObject& object = Place(*canvasObject, name, rect);
        AddImage(object, {0.3f, 0.3f, 0.3f, 1});
        GameObject& fillArea = Stretch(object, "Fill Area");
        GameObject& fill = Stretch(fillArea, "Fill");
        AddImage(fill, {0.95f, 0.6f, 0.1f, 1});
        GameObject& handleArea = Stretch(object, "Handle Slide Area");
        GameObject& handle = Stretch(handleArea, "Handle");
        handle.GetTransform().SetSizeDelta({40, 20});
        AddImage(handle, Color::White());
        Slider& slider = object.AddComponent<Slider>();
        slider.FillRect = Weak<GameObject>(&fill);
        slider.HandleRect = Weak<GameObject>(&handle);
        // Has to follow the two links above, since it is the fill and the handle that it lays out.
        // Tests can then read their places before a frame has run.
        slider.UpdateVisuals();
        return slider;
    }

    Dropdown& MakeDropdown(const std::string& name, Rect rect, const std::vector<std::string>& options) {
        GameObject& object = Place(*canvasObject, name, rect);
        AddImage(object, Color::White());
        GameObject& caption = Stretch(object, "Caption");
        Text& text = AddText(caption, "", 40, Color::Black());
        Dropdown& dropdown = object.AddComponent<Dropdown>();
        // The caption is linked before the options are added, and its text starts out empty.
        dropdown.CaptionText = Weak<Text>(&text);
        dropdown.AddOptions(options);
        return dropdown;
    }

    // A scroll view over `rect` whose content (anchored at the view's top-left) is `contentSize`.
    ScrollView& MakeScrollView(const std::string& name, Rect rect, Vector2 contentSize) {
        GameObject& object = Place(*canvasObject, name, rect);
        // The content gets no image of its own, so over empty content this background is the only
        // graphic under the pointer.
        AddImage(object, {0.15f, 0.15f, 0.2f, 1});
        GameObject& viewport = Stretch(object, "Viewport");
        GameObject& content = viewport.CreateChild("Content");
        Transform& t = content.GetTransform();
        // Both anchors sit on the viewport's top-left corner, so the size delta below is the
        // content's whole size and does not depend on the viewport's. With the pivot in the same
        // corner, an anchored position of zero means the top-left corners meet, and scrolling down
        // shows as a positive y.
        t.SetAnchors({0, 1}, {0, 1});
        t.SetPivot({0, 1});
        t.SetSizeDelta(contentSize);
        ScrollView& view = object.AddComponent<ScrollView>();
        view.Viewport = Weak<GameObject>(&viewport);
        view.Content = Weak<GameObject>(&content);
        return view;
    }
};

} // namespace ui_test
