#pragma once

#include "engine/scene/Component.h"

// A plain cover screen that is either shown or not.
class LoadingScreen : public engine::Component {
public:
    void Show();
    void Hide();
};
