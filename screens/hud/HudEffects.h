#pragma once

namespace engine {
class Templates;
}

class PoolManager;

// The HUD's pooled effects: combo counter, praise words, points, the
// full-board banner and the score flourishes, each a template the pool copies.
class HudEffects {
public:
    static constexpr const char* ComboTemplate = "Hud/ComboEffect";
    static constexpr const char* WowTextTemplate = "Hud/WowText";
    static constexpr const char* WowTextWithScoreTemplate = "Hud/WowTextWithScore";
    static constexpr const char* PointScoreTemplate = "Hud/PointScoreEffect";
    static constexpr const char* SmallPointScoreTemplate = "Hud/SmallPointScoreEffect";
    static constexpr const char* ClearAllGridTemplate = "Hud/ClearAllGridEffect";
    static constexpr const char* NewHighScoreTemplate = "Hud/NewHighScoreEffect";
    static constexpr const char* NormalScoreTemplate = "Hud/NormalScoreEffect";

    // Idempotent.
    static void RegisterTemplates(engine::Templates& templates);
    // Lists every HUD pool with the manager (one of an id it already has stays);
    // call before the manager starts.
    static void AddPools(PoolManager& pools);
};
