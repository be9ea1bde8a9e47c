#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Templates;
} // namespace engine

class IngameUILevelBaseMode;

// Builds the journey goal panel in code: a card across the top of the canvas
// with the level title, the score area and the strip of goal widgets, plus the
// hidden template widgets the strip is made from.
class GoalPanelBuilder {
public:
    static constexpr engine::Vector2 PanelSize{1040, 248};
    // Offset of the panel's centre from the parent's centre (a 1080 x 1920
    // canvas): across the top, clear of the board below it.
    static constexpr engine::Vector2 PanelCentre{0, 832};

    // The row of widgets; narrower than the panel so a crowded row keeps clear
    // of the HUD's pause button in the panel's top-left corner.
    static constexpr engine::Vector2 StripSize{820, 132};
    static constexpr engine::Vector2 StripCentre{0, -44};

    static constexpr const char* ScoreTemplate = "GoalPanel/ScoreRequirements";
    static constexpr const char* CollectTemplate = "GoalPanel/CollectRequirements";

    // Builds the panel under `parent` (hidden until the HUD shows it).
    static IngameUILevelBaseMode& Build(engine::GameObject& parent);
    static void RegisterTemplates(engine::Templates& templates);
};
