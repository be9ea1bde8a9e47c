/*
 * Shows a goal that counts up as "collected/target". SetData starts a goal with its icon, target
 * and zero count; UpdateValue then takes the total collected so far, not an increase. Both end in
 * ShowAmount, which reads CurrentValue and Target, so these must be set first.
 */
#include "screens/goalpanel/CollectRequirements.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/theme/ThemeManager.h"

#include <algorithm>
#include <string>

engine::Vector3 CollectRequirements::IconPosition() const {
    if (engine::Image* icon = img.Get()) return icon->GetTransform().Position();
    return UILevelRequirements::IconPosition();
}

void CollectRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    const auto* collect = dynamic_cast<const LevelDesign::CollectModeConfigData*>(config);
    // A null config or one of another kind leaves the widget as it was.
    if (collect == nullptr) return;
    RequirementId = collect->GetRequirementId();
    if (engine::Image* icon = img.Get())
        if (Corvend::ThemeManager* theme = Corvend::ThemeManager::Instance())
            icon->SetSprite(theme->GetBlockSpriteWithTag(collect->GetSpriteTag()));
    CurrentValue = 0;
    Target = collect->GetAmountNeedToCollect();
    // UpdateValue never sets this colour, so a widget reused after a reached goal depends on it
    // here.
    if (engine::Text* text = txtAmount.Get()) text->SetColor(Running);
    ShowAmount();
}

void CollectRequirements::UpdateValue(int value) {
    if (engine::Image* icon = img.Get()) Punch(icon->GetGameObject(), IconPunchStrength);
    int shown = std::max(value, 0);
    // The shown count stays within 0 and Target: with a target of 10, a value of 12 reads "10/10"
    // in the Done colour, and -1 reads "0/10".
    if (shown >= Target) {
        if (engine::Text* text = txtAmount.Get()) text->SetColor(Done);
        shown = Target;
    }
    CurrentValue = shown;
    ShowAmount();
}

void CollectRequirements::SetAsLastRequirement() {
    for (const auto& handle : objHideIfLastRequirement)
        if (engine::GameObject* object = handle.Get()) object->SetActive(false);
}

void CollectRequirements::ShowAmount() {
    if (engine::Text* text = txtAmount.Get())
        text->SetText(std::to_string(CurrentValue) + "/" + std::to_string(Target));
}
