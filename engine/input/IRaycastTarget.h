#pragma once

namespace engine {

// A component that makes its object's rect hittable by the pointer while it is
// enabled and says so. Images are hittable without it (see Raycaster).
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

} // namespace engine
