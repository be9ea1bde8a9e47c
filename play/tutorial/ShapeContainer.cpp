/*
 * Finds the tutorial shape as a component on the same object as the play shape the slot holds.
 */
#include "play/tutorial/ShapeContainer.h"

#include "engine/scene/GameObject.h"
#include "play/shapes/BlockShape.h"
#include "play/tutorial/BlockShape.h"

namespace Corvend::Tutorial {

BlockShape* ShapeContainer::Held() const {
    const ::BlockShape* shape = blockShape.Get();
    return shape != nullptr ? shape->GetGameObject().GetComponent<BlockShape>() : nullptr;
}

} // namespace Corvend::Tutorial
