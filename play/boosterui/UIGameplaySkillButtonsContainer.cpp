/*
 * Switches each configured booster button on or off in one pass from Start, by whether its id is
 * in the design data's list.
 */
#include "play/boosterui/UIGameplaySkillButtonsContainer.h"

#include "engine/scene/GameObject.h"
#include "foundation/design/DesignData.h"

#include <algorithm>

void UIGameplaySkillButtonsContainer::Start() { ApplyBoostersInUse(); }

void UIGameplaySkillButtonsContainer::ApplyBoostersInUse() {
    const Design::DesignData* design = Design::DesignData::Instance();
    // Without design data the shipped defaults stand.
    const RemoteConfigs::BoostersInUse defaults;
    const std::vector<SkillButtonID>& inUse =
        design ? design->BoostersInUse.BoosterIdsInUse : defaults.BoosterIdsInUse;
    for (ConfigData& config : configs) {
        engine::GameObject* button = config.Button.Get();
        if (button == nullptr) continue;
        // Both outcomes are written, so a button left active in the scene is hidden when its id is
        // not listed; an empty list hides them all.
        button->SetActive(std::find(inUse.begin(), inUse.end(), config.SkillID) != inUse.end());
    }
}
