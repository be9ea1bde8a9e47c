/*
 * Looks a booster up in the configured table and applies its sprite and localization key to the
 * item's widgets.
 */
#include "play/boosterui/UIBoosterItem.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "foundation/utils/EnumText.h"
#include "shell/localization/LocalizedText.h"

void UIBoosterItem::UpdateUI(SkillButtonID boosterId) {
    for (const ConfigData& config : configData) {
        if (config.BoosterId != boosterId) continue;
        if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(config.Icon);
        if (Corvend::LocalizedText* name = txtName.Get()) name->UpdateLocalizationKey(config.LocalizeKey);
        return;
    }
    // Reached only when no entry matched; the icon and name keep what they showed before.
    engine::Log::Error("No config data found for boosterId: " + EnumText::Name(boosterId));
}
