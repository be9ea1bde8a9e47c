#pragma once

#include "engine/ui/LayoutContext.h"

#include <cstddef>

namespace engine {

class Component;
class GameObject;
class ILayoutController;
class ITextMeasurer;
class Runtime;

// The layout pass. Layout groups and fitters register while enabled; before a
// frame is drawn, Run compares each one's layout inputs with what they were
// after its last rebuild and rebuilds only where they differ, so a screen
// where nothing changed costs a digest per controller and no layout work.
//
// A rebuild starts at the highest object of an unbroken chain of layout
// groups above the changed controller (a group's size depends on its
// children) and runs over its subtree: element sizes children first, then
// controllers parents first (a child's own size before its parent's group
// places it), for x and then for y.
class LayoutRebuilder {
public:
    static void Register(Component& owner, ILayoutController& controller);
    static void Unregister(Component& owner);

    // Rebuilds what changed in the runtime's scenes; returns how many subtrees were rebuilt.
    static int Run(Runtime& runtime, ITextMeasurer* measurer);
    // Rebuilds the layout under `root` now, for code that reads positions right after building UI.
    static void ForceRebuild(GameObject& root, const LayoutContext& context = {});
    // Has the controllers on `object` and below it rebuilt by the next pass.
    static void MarkForRebuild(GameObject& object);

    // Subtrees rebuilt in this runtime so far.
    static size_t RebuildCount(Runtime& runtime);
};

} // namespace engine
