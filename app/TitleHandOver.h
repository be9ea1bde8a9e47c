#pragma once

#include "engine/scene/Component.h"

namespace app {

// Moves on from the title to a classic run once the title has been seen for
// a moment; it stands in for the start-up sequence.
class TitleHandOver : public engine::Component {
public:
    static constexpr double ShowSeconds = 1.5;
    static constexpr const char* InvokeName = "LoadGameplayNormal";

protected:
    void Start() override;
};

} // namespace app
