#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

// Marks where the external offers put their own widgets on the home and level-map screens.
class PnlWigetsContainer : public engine::Component {
public:
    engine::Weak<engine::GameObject> WidgetsRoot;
};
