#pragma once

#include "engine/scene/Component.h"

namespace Corvend {

// Marks its object (a root) to survive scene loads; the presentation library's copy.
class KeepAcrossScenes : public engine::Component {
protected:
    void Awake() override;
};

} // namespace Corvend
