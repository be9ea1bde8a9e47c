/*
 * Shows the target score as plain text, from a ScoreModeConfig at first and from the passed value
 * later.
 */
#include "screens/goalpanel/ScoreRequirements.h"

#include "engine/ui/Text.h"
#include "play/levels/ScoreModeConfig.h"

#include <string>

void ScoreRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    const auto* score = dynamic_cast<const LevelDesign::ScoreModeConfig*>(config);
    if (score == nullptr) return;
    if (engine::Text* text = scoreText.Get()) text->SetText(std::to_string(score->Score));
}

// CurrentValue stays untouched; only the text changes.
void ScoreRequirements::UpdateValue(int value) {
    if (engine::Text* text = scoreText.Get()) text->SetText(std::to_string(value));
}
