/*
 * Writes the classic counters straight into their texts or animates them: the score through
 * ScoreCountUp, the progress bar through a tween, a level-up through LevelupEffect. Parts are weak
 * handles, and a missing one is skipped.
 */
#include "screens/hud/IngameUINormalMode.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/hud/GemsUI.h"
#include "screens/hud/LevelupEffect.h"
#include "screens/hud/ScoreCountUp.h"
#include "screens/runend/GemsInfoScreen.h"
#include "shell/ui/UIManager.h"

#include <string>
#include <utility>

void IngameUINormalMode::UpdateScore(int value, std::function<void()> onCompleted) {
    if (engine::Text* text = txtScore.Get()) ScoreCountUp::Play(*text, value, std::move(onCompleted));
}

void IngameUINormalMode::UpdateBestScore(int value) {
    if (engine::Text* text = txtBestScore.Get()) text->SetText(std::to_string(value));
}

void IngameUINormalMode::UpdateLevel(int value, bool playEffect) {
    if (engine::Text* text = txtInnerLevel.Get()) text->SetText(std::to_string(value));
    if (!playEffect) return;
    LevelupEffect* effect = levelupEffect.Get();
    // Hidden before Show, because Show can finish at once when the effect is inactive in the scene
    // and would call reveal straight away; the other order would leave the background hidden.
    if (engine::Image* background = levelBackground.Get()) background->SetEnabled(false);
    engine::Weak<engine::Image> background = levelBackground;
    auto reveal = [background] {
        if (engine::Image* image = background.Get()) image->SetEnabled(true);
    };
    // Without the animation the background must not stay hidden.
    if (effect == nullptr) {
        reveal();
        return;
    }
    effect->Show(value, reveal);
}

void IngameUINormalMode::ShowGemDescription() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIGroupOverlay<GemsInfoScreen>();
}

void IngameUINormalMode::UpdateLevelProgress(float value) {
    engine::Slider* bar = levelProgressBar.Get();
    if (bar == nullptr) return;
    // Ends the running fill so two tweens do not write the same bar; the new one starts from the
    // value shown now, say 0.3 on the way to 0.5.
    engine::Tweens::KillTweensOf(*bar);
    engine::Tweens::Fill(
        *bar, [bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, value, ProgressSeconds);
}

void IngameUINormalMode::CreateNewGems(std::vector<LevelupSystem::GemData>& gems) {
    if (GemsUI* strip = gemsUI.Get()) strip->CreateNewGems(gems);
}
