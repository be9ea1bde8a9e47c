#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

#include <optional>

namespace engine {

class Runtime;

// Fits its object to the part of the screen that is clear of notches and
// rounded corners, by its anchors, on the axes it conforms on. Put it directly
// under a canvas (which covers the screen) and the screen's content under it.
//
// Desktops have no such thing, so the safe area is the whole screen unless one
// is set, as tests and device stand-ins do.
class SafeArea : public Component, public ILayoutController {
public:
    bool ConformX = true;
    bool ConformY = true;

    // In screen pixels, y-up from the lower-left corner, inside the screen.
    static Rect ScreenSafeArea(Runtime& runtime, Vector2 screen);
    // Nullopt goes back to the whole screen.
    static void SetScreenSafeArea(Runtime& runtime, std::optional<Rect> pixels);

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }
    uint64_t LayoutInputs() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 Screen() const;
};

} // namespace engine
