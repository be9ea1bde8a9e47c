/*
 * Listens for the start of a run, copies the scoring values from the run's settings, adds any
 * restored score and shows the total if a text is attached.
 */
#include "play/run/ScoreManager.h"

#include "engine/ui/Text.h"
#include "play/progress/ProgressData.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/GamePlaySettings.h"

#include <cstdlib>

void ScoreManager::OnEnable() {
    // A non-zero id means already listening; adding again would overwrite the id and leave the
    // first listener impossible to remove.
    if (startedListener != 0) return;
    engine::Weak<ScoreManager> self(this);
    startedListener = GamePlayUI::OnGameStartedEvent.Add([self](GameMode mode) {
        if (ScoreManager* counter = self.Get()) counter->OnGameStarted(mode);
    });
}

void ScoreManager::OnDisable() {
    GamePlayUI::OnGameStartedEvent.Remove(startedListener);
    startedListener = 0;
}

void ScoreManager::ResetGame() {
    Score = 0;
    if (engine::Text* text = txtScore.Get()) text->SetText("0");
}

void ScoreManager::OnGameStarted(GameMode) {
    GamePlayUI* run = GamePlayUI::Instance();
    std::shared_ptr<const GamePlaySettings> settings =
        run != nullptr && run->gamePlaySettings ? run->gamePlaySettings : GamePlaySettings::Current();
    blockScore = settings->blockScore;
    singleLineBreakScore = settings->singleLineBreakScore;
    multiLineScoreMultiplier = settings->multiLineScoreMultiplier;
    // Added rather than assigned, so an earlier total stays in unless ResetGame ran first.
    if (run != nullptr && run->progressData) Score += run->progressData->score;
    if (engine::Text* text = txtScore.Get()) text->SetText(FormatN0(Score));
}

std::string ScoreManager::FormatN0(int value) {
    // Widened before taking the absolute value, because the lowest int has no positive int
    // counterpart.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    // Works from the right so earlier positions stay valid: 1234567 gets commas at 4, then 1,
    // giving 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}
