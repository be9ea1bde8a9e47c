/*
 * Gives a slot its default parent, its own transform, and empties it.
 */
#include "play/shapes/ShapeContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "play/shapes/BlockShape.h"

void ShapeContainer::Awake() {
    if (blockParent == nullptr) blockParent = &GetTransform();
}

void ShapeContainer::Reset() {
    if (BlockShape* shape = blockShape.Get()) GetRuntime().Destroy(shape->GetGameObject());
    // Clearing the reference here makes IsEmpty true whenever the object itself goes away.
    blockShape.Reset();
}
