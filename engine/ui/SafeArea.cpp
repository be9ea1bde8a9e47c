/*
 * Turns a safe rect in screen pixels into anchors, which are shares of the parent and so need no
 * conversion to canvas units. The rect is a setting held per runtime, while the screen's size
 * comes from the root object. Both are read anew at each layout.
 */
#include "engine/ui/SafeArea.h"

#include "engine/input/RuntimeLocal.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

namespace {
// An empty Pixels means the same as no setting: the whole screen.
struct SafeAreaSetting {
    std::optional<Rect> Pixels;
};
} // namespace

Rect SafeArea::ScreenSafeArea(Runtime& runtime, Vector2 screen) {
    Rect whole{0, 0, screen.x, screen.y};
    SafeAreaSetting* setting = RuntimeLocal<SafeAreaSetting>::Find(runtime);
    if (!setting || !setting->Pixels) return whole;
    const Rect& r = *setting->Pixels;
    float x0 = std::clamp(r.x, 0.f, screen.x), y0 = std::clamp(r.y, 0.f, screen.y);
    // The far edges are clamped from the near ones up, so the size can't be negative. On a 1000
    // wide screen, x 900 with width 300 gives 900 to 1000.
    float x1 = std::clamp(r.XMax(), x0, screen.x), y1 = std::clamp(r.YMax(), y0, screen.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void SafeArea::SetScreenSafeArea(Runtime& runtime, std::optional<Rect> pixels) {
    RuntimeLocal<SafeAreaSetting>::Of(runtime).Pixels = pixels;
}

void SafeArea::OnEnable() { LayoutRebuilder::Register(*this, *this); }

void SafeArea::OnDisable() { LayoutRebuilder::Unregister(*this); }

Vector2 SafeArea::Screen() const {
    const GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    const Canvas* canvas = root->GetComponent<Canvas>();
    Vector2 size = root->GetTransform().Size();
    // The root's size is in canvas units; the scale factor turns it into pixels, to match the safe
    // rect.
    return canvas ? size * canvas->ScaleFactor() : size;
}

// Both axes are done in the x pass, since nothing here depends on a width set by layout.
void SafeArea::SetLayout(int axis) {
    if (axis != 0) return;
    Vector2 screen = Screen();
    // Guards the divisions below.
    if (screen.x <= 0 || screen.y <= 0) return;
    Rect safe = ScreenSafeArea(GetRuntime(), screen);
    Transform& t = GetTransform();
    Vector2 min = t.AnchorMin(), max = t.AnchorMax(), delta = t.SizeDelta(), anchored = t.AnchoredPosition();
    if (ConformX) {
        // A safe rect from 50 to 950 on a 1000 wide screen gives anchors 0.05 and 0.95. With size
        // delta and position at 0, the rect lies exactly on its anchors.
        min.x = safe.x / screen.x;
        max.x = safe.XMax() / screen.x;
        delta.x = anchored.x = 0;
    }
    if (ConformY) {
        min.y = safe.y / screen.y;
        max.y = safe.YMax() / screen.y;
        delta.y = anchored.y = 0;
    }
    t.SetAnchors(min, max);
    t.SetSizeDelta(delta);
    t.SetAnchoredPosition(anchored);
}

uint64_t SafeArea::LayoutInputs() const {
    LayoutHash hash;
    Vector2 screen = Screen();
    Rect safe = ScreenSafeArea(GetRuntime(), screen);
    hash.Mix(screen);
    hash.Mix(Vector2{safe.x, safe.y});
    hash.Mix(Vector2{safe.width, safe.height});
    hash.Mix(ConformX);
    hash.Mix(ConformY);
    // The anchors are written by SetLayout too; mixing them in makes a change from elsewhere show
    // in the hash.
    hash.Mix(GetTransform().AnchorMin());
    hash.Mix(GetTransform().AnchorMax());
    return hash.Value;
}

} // namespace engine
