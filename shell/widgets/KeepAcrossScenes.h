#pragma once

#include "engine/scene/Component.h"

// Marks its object (a root) to survive scene loads.
class KeepAcrossScenes : public engine::Component {
protected:
    void Awake() override;
};
