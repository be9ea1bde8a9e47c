/*
 * Looks up the managers and run objects the end screens work with, and turns a run's counters into
 * text on their widgets. Each lookup is made afresh on the call and may come back null, so callers
 * test the result before using it. The text helpers accept missing counters and expired widgets,
 * which lets a screen fill itself without checks of its own.
 */
#include "screens/runend/RunEndSupport.h"

#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelupSystem.h"
#include "play/run/GamePlayUI.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/ui/UIManager.h"

bool RunEndSupport::GateAllows() {
    Corvend::InputManager* gate = Corvend::InputManager::Instance();
    return gate == nullptr || gate->canInput(GateSeconds, true);
}

void RunEndSupport::PressFeedback() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

GamePlayUI* RunEndSupport::Run() {
    // The registered run wins; the scene is searched only when none is registered, and the first
    // live one found is taken.
    if (GamePlayUI* run = GamePlayUI::Registered()) return run;
    auto found = SceneObjects::FindLive<GamePlayUI>();
    return found.empty() ? nullptr : found.front();
}

GameplayManager* RunEndSupport::Goals() { return GameplayManager::Instance(); }

LevelupSystem* RunEndSupport::Levels() {
    if (LevelupSystem* levels = LevelupSystem::Registered()) return levels;
    auto found = SceneObjects::FindLive<LevelupSystem>();
    return found.empty() ? nullptr : found.front();
}

UIManager* RunEndSupport::Ui() { return UIManager::Instance(); }

std::string RunEndSupport::Points(int value) { return engine::NumberFormat::N0(static_cast<int64_t>(value)); }

std::string RunEndSupport::Combo(int value) { return "X" + std::to_string(value); }

std::string RunEndSupport::IqText(const LevelupSystem* levels) {
    if (levels == nullptr) return {};
    // The IQ line is the second entry, so a list with fewer than two gives an empty string instead
    // of an out-of-range read.
    const std::vector<std::string> texts = levels->GetGameOverTexts();
    return texts.size() > 1 ? texts[1] : std::string();
}

void RunEndSupport::FillScores(const LevelupSystem* levels, const engine::Weak<engine::Text>& score,
                               const engine::Weak<engine::Text>& bestScore,
                               const engine::Weak<engine::Text>& bestCombo) {
    // Without counters the zeros are still written: the widgets read "0", "0" and "X0" rather than
    // keeping text from an earlier show.
    const int total = levels != nullptr ? levels->baseData.TotalPoints() : 0;
    const int best = levels != nullptr ? levels->baseData.bestScore : 0;
    const int combo = levels != nullptr ? levels->baseData.bestCombo : 0;
    SetText(score, Points(total));
    SetText(bestScore, Points(best));
    SetText(bestCombo, Combo(combo));
}

void RunEndSupport::SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* widget = text.Get()) widget->SetText(value);
}
