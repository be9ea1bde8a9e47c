#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class BlockShape;

namespace engine {
class Transform;
}

// One slot of the offered row; a dealt shape becomes a child of blockParent.
class ShapeContainer : public engine::Component {
public:
    engine::Transform* blockParent = nullptr;
    engine::Weak<BlockShape> blockShape;

    bool IsEmpty() const { return !blockShape; }
    // Destroys the held shape's object and forgets it.
    void Reset();

protected:
    void Awake() override;
};
