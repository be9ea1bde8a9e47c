#pragma once

#include "engine/scene/Component.h"

namespace Darvost::Common {

// Marks its object (a root) to survive scene loads; the studio library's copy.
class KeepAcrossScenes : public engine::Component {
protected:
    void Awake() override;
};

} // namespace Darvost::Common
