#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class GameObject;
struct LayoutHash;

// Places the active children of its object (those not marked IgnoreLayout)
// inside its rect less the padding, and has a size of its own from theirs.
// Children are placed from the top-left corner: their anchors on each placed
// axis move there; their pivots stay. Settings are plain fields; the layout
// pass notices when they change.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInput(int axis, const LayoutContext& context) override;
    float MinSize(int axis) const override { return totals[axis].Min; }
    float PreferredSize(int axis) const override { return totals[axis].Preferred; }
    float FlexibleSize(int axis) const override { return totals[axis].Flexible; }
    uint64_t LayoutVersion() const override;

    bool ControlsSelf() const override { return false; }
    uint64_t LayoutInputs() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Adds the group's own settings to a digest.
    virtual void MixSettings(LayoutHash& hash) const;

    // The children laid out, as of the last horizontal input pass.
    const std::vector<GameObject*>& RectChildren() const { return rectChildren; }
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    // Where content of this size (padding excluded) starts, from the left or the top, by the child alignment.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Places a child `position` in from the left or the top edge; a negative size keeps its own.
    static void SetChildAlongAxis(GameObject& child, int axis, float position, float size = -1);
    float Size(int axis) const;

private:
    struct Totals {
        float Min = 0, Preferred = 0, Flexible = 0;
    };
    std::vector<GameObject*> rectChildren;
    Totals totals[2];
};

} // namespace engine
