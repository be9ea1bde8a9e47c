#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace testing_support {

// A child placed by its lower-left corner in its parent's rect.
inline engine::GameObject& PlaceChild(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
    engine::GameObject& child = parent.CreateChild(name);
    engine::Transform& t = child.GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({rect.x, rect.y});
    t.SetSizeDelta({rect.width, rect.height});
    return child;
}

} // namespace testing_support
