#pragma once

#include "engine/scene/Component.h"

// The studio's small popup: shown on top of its siblings, hidden by deactivating it.
class BasePopup : public engine::Component {
public:
    virtual void Show();
    virtual void Hide();
};
