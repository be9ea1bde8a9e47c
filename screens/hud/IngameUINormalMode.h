#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/levels/LevelupSystem.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

class GemsUI;
class LevelupEffect;

// The classic panel: score, best score, inner level with its progress bar and
// the strip of gems waiting at the current inner level.
class IngameUINormalMode : public engine::Component {
public:
    engine::Weak<engine::Text> txtInnerLevel;
    engine::Weak<engine::Text> txtScore;
    engine::Weak<engine::Text> txtBestScore;
    engine::Weak<engine::Slider> levelProgressBar;
    engine::Weak<LevelupEffect> levelupEffect;
    engine::Weak<GemsUI> gemsUI;
    engine::Weak<engine::Image> levelBackground;

    static constexpr float ProgressSeconds = 0.5f;

    void UpdateScore(int value, std::function<void()> onCompleted = {});
    void UpdateBestScore(int value);
    void UpdateLevel(int value, bool playEffect);
    void ShowGemDescription();
    void UpdateLevelProgress(float value);
    void CreateNewGems(std::vector<LevelupSystem::GemData>& gems);
};
