/*
 * Looks through the texts a running game is showing and describes, one sentence per finding, those
 * that outgrow their rect or collide with parts of their button. ForEachText picks the texts from
 * the active and the persistent scene, and each check lays them out with the caller's measurer at
 * the scale of their root canvas. ClippedTexts compares sizes within the text's own rect, while
 * CrowdedLabels first brings lines, button and pictures through InCanvas into one set of units, so
 * that positions of different objects can be compared.
 */
#include "ScreenChecks.h"

#include "engine/render/ITextMeasurer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace scenario {

namespace {

using engine::Rect;
using engine::Vector2;

struct Box {
    float x0, y0, x1, y1;
    // `by` is the overlap forgiven. With by = 2, spans 0..10 and 9..20 do not overlap, since 9 <
    // 10 - 2 is false, but 0..10 and 7..20 do. The comparisons are strict, so boxes that only
    // touch do not count.
    bool Overlaps(const Box& o, float by = 0) const {
        return x0 < o.x1 - by && o.x0 < x1 - by && y0 < o.y1 - by && o.y0 < y1 - by;
    }
};

// A rect of an object's own space, in the root canvas's units.
Box InCanvas(const engine::Transform& transform, Rect local, float scale) {
    // Only two opposite corners are carried over, which is exact for moved, scaled or mirrored
    // objects; the min and max below put flipped corners back in order.
    const Vector2 a = transform.TransformPoint({local.x, local.y});
    const Vector2 b = transform.TransformPoint({local.XMax(), local.YMax()});
    return {std::min(a.x, b.x) / scale, std::min(a.y, b.y) / scale, std::max(a.x, b.x) / scale,
            std::max(a.y, b.y) / scale};
}

float CanvasScale(const engine::GameObject& object) {
    const engine::GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    // Only the topmost ancestor's canvas is read; a root without one counts as scale 1, which
    // leaves its units as they are.
    const engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.f;
}

bool Shown(const engine::GameObject& object) {
    // An active object can still be invisible, inside a faded group or scaled to almost nothing.
    // The absolute value keeps mirrored objects, with a negative scale, among the shown ones.
    const Vector2 scale = object.GetTransform().LossyScale();
    return object.ActiveInHierarchy() && engine::CanvasGroup::EffectiveAlpha(object) > 0.05f && std::abs(scale.x) > 0.01f &&
           std::abs(scale.y) > 0.01f;
}

bool Shown(const engine::Text& text) {
    return text.IsActiveAndEnabled() && !text.GetText().empty() && text.GetColor().a > 0.05f && Shown(text.GetGameObject());
}

std::string Describe(const engine::Text& text) {
    std::string path = text.GetGameObject().Name();
    // Each ancestor is put in front, so a text "OK" on Label under Button under Root reads "OK"
    // (Root/Button/Label).
    for (const engine::GameObject* o = text.GetGameObject().Parent(); o != nullptr; o = o->Parent())
        path = o->Name() + "/" + path;
    return "\"" + text.GetText() + "\" (" + path + ")";
}

template <class Visit>
void ForEachText(engine::Runtime& runtime, Visit visit) {
    for (engine::Scene* scene : {runtime.Scenes().ActiveScene(), &runtime.Scenes().PersistentScene()}) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->Roots()) {
            if (!root->ActiveInHierarchy()) continue;
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
                if (Shown(*text)) visit(*text);
        }
    }
}

// The drawn lines of a text, in canvas units.
std::vector<Box> LineBoxes(engine::Text& text, engine::ITextMeasurer& measurer) {
    const float scale = CanvasScale(text.GetGameObject());
    const engine::TextLayout& laid = text.Layout(measurer, scale);
    std::vector<Box> boxes;
    for (const engine::TextRun& run : laid.Runs) boxes.push_back(InCanvas(text.GetTransform(), run.Box, scale));
    return boxes;
}

} // namespace

std::vector<std::string> ScreenChecks::ClippedTexts(engine::Runtime& runtime, engine::ITextMeasurer& measurer) {
    std::vector<std::string> out;
    ForEachText(runtime, [&](engine::Text& text) {
        const engine::TextLayout& laid = text.Layout(measurer, CanvasScale(text.GetGameObject()));
        // Both sizes are in the text's local units, so no conversion is needed. A box of 200 x 40
        // accepts words up to 201 x 50.
        const Rect bounds = text.GetTransform().LocalRect();
        // Words wider than the box are cut or run into their neighbours; a line's height has some play.
        if (laid.Size.x > bounds.width + 1 || laid.Size.y > bounds.height * 1.25f)
            out.push_back(Describe(text) + " needs " + std::to_string(static_cast<int>(laid.Size.x)) + " x " +
                          std::to_string(static_cast<int>(laid.Size.y)) + " in " +
                          std::to_string(static_cast<int>(bounds.width)) + " x " +
                          std::to_string(static_cast<int>(bounds.height)));
    });
    return out;
}

std::vector<std::string> ScreenChecks::CrowdedLabels(engine::Runtime& runtime, engine::ITextMeasurer& measurer,
                                                     float margin) {
    std::vector<std::string> out;
    ForEachText(runtime, [&](engine::Text& text) {
        // The climb stops at the nearest button above the text; texts without one are no labels
        // and are left alone.
        engine::GameObject* owner = text.GetGameObject().Parent();
        while (owner != nullptr && owner->GetComponent<engine::Button>() == nullptr) owner = owner->Parent();
        if (owner == nullptr) return;
        const engine::Button* button = owner->GetComponent<engine::Button>();
        if (!button->IsActiveAndEnabled()) return;
        const float scale = CanvasScale(*owner);
        const Box face = InCanvas(owner->GetTransform(), owner->GetTransform().LocalRect(), scale);
        // Small round buttons carry a number or a glyph, not a word.
        if (face.x1 - face.x0 < 200) return;
        // A text on a badge of its own (a count, a price tag) is the badge's, not the button's label.
        for (const engine::GameObject* o = text.GetGameObject().Parent(); o != nullptr && o != owner; o = o->Parent())
            if (const engine::Image* plate = o->GetComponent<engine::Image>(); plate != nullptr && plate->IsActiveAndEnabled()) {
                const Box badge = InCanvas(o->GetTransform(), o->GetTransform().LocalRect(), scale);
                // On a button 300 wide, a plate narrower than 270 makes the text a badge's own,
                // while a wider one is taken for the background.
                if (badge.x1 - badge.x0 < (face.x1 - face.x0) * 0.9f) return;
            }
        const std::vector<Box> lines = LineBoxes(text, measurer);
        // With a face from 0 to 300 and a margin of 20, a line has to stay within 20..280. The
        // first finding ends the work on this text, so a label is reported at most once.
        for (const Box& line : lines)
            if (line.x0 < face.x0 + margin || line.x1 > face.x1 - margin) {
                out.push_back(Describe(text) + " runs to the edges of its button");
                return;
            }
        for (engine::Image* image : owner->GetComponentsInChildren<engine::Image>()) {
            engine::GameObject& object = image->GetGameObject();
            // The button's own image is its face, not an obstacle, and a picture that is off,
            // faded or nearly transparent cannot disturb the label.
            if (&object == owner || !image->IsActiveAndEnabled() || !Shown(object) || image->GetColor().a < 0.05f) continue;
            // Pictures the label sits on (a plate behind all of the button) are not in its way.
            const Box picture = InCanvas(object.GetTransform(), object.GetTransform().LocalRect(), scale);
            if (picture.x1 - picture.x0 >= (face.x1 - face.x0) * 0.9f) continue;
            for (const Box& line : lines)
                if (line.Overlaps(picture, 2)) {
                    out.push_back(Describe(text) + " runs under " + object.Name());
                    return;
                }
        }
    });
    return out;
}

} // namespace scenario
