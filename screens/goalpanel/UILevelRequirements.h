#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "play/levels/LevelMode.h"
#include "play/levels/ModeConfigData.h"

#include <string>

// One goal widget of the journey goal panel: stands for a single goal flag and
// shows a number. Flying pieces land on its IconPosition.
class UILevelRequirements : public engine::Component {
public:
    LevelDesign::LevelMode Mode = LevelDesign::LevelMode::None;
    int CurrentValue = 0;
    // The engine template this widget is built from; the panel copies a
    // template widget by instantiating it.
    std::string templateName;

    static constexpr float PunchStrength = 0.2f;
    static constexpr float PunchSeconds = 0.5f;

    virtual engine::Vector3 IconPosition() const;
    virtual void SetData(const LevelDesign::ModeConfigData* config) = 0;
    virtual void UpdateValue(int value);
    virtual void SetAsLastRequirement() {}

protected:
    // Punches `object`'s scale by `strength` on every axis, then sets it back to 1.
    static void Punch(engine::GameObject& object, float strength);
};
