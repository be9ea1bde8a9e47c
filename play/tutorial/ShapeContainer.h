#pragma once

#include "play/shapes/ShapeContainer.h"

namespace Corvend::Tutorial {

class BlockShape;

// One slot of the tutorial row. It holds the play shape a tutorial shape
// drives, so Reset and IsEmpty are the play slot's own.
class ShapeContainer : public ::ShapeContainer {
public:
    // The tutorial shape on the held object, or null.
    BlockShape* Held() const;
};

} // namespace Corvend::Tutorial
