#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Scales its object by how much the screen's aspect differs from the aspect it
// was laid out for, once, at its first frame.
class ScaleBaseOnScreenRatio : public engine::Component {
public:
    // Scene data: the width and height ratio the object was designed on.
    void SetBaseScreenRatio(engine::Vector2 value) { baseScreenRatio = value; }
    engine::Vector2 BaseScreenRatio() const { return baseScreenRatio; }

protected:
    void Start() override;

private:
    engine::Vector2 baseScreenRatio{1080, 1920};
};
