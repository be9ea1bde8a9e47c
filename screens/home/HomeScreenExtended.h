#pragma once

#include "engine/scene/Component.h"

#include <string_view>

// Marks each arrival on the home screen for analytics.
class HomeScreenExtended : public engine::Component {
public:
    static constexpr std::string_view EnterEvent = "enter_home_screen";

protected:
    void Start() override;
};
