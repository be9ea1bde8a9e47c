#pragma once

#include "engine/scene/Component.h"

namespace Corvend {

// A mode-choice panel over the home screen; its close button puts it away.
class SelectMode : public engine::Component {
public:
    void OnCloseButtonPressed();
};

} // namespace Corvend
