#pragma once

#include "engine/scene/Component.h"

// Keeps its object only for players who still see ads.
class DeActiveObjectIfNoAds : public engine::Component {
protected:
    void Start() override;
};
