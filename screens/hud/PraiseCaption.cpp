/*
 * Matches the picture on show with its word each frame and hides the caption when none matches.
 */
#include "screens/hud/PraiseCaption.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizationManager.h"

void PraiseCaption::Refresh() {
    engine::Text* text = caption.Get();
    if (text == nullptr) return;
    const Word* shown = nullptr;
    if (engine::SpriteRenderer* renderer = picture.Get(); renderer != nullptr && renderer->Enabled())
        for (const Word& word : words)
            if (word.Picture == renderer->GetSprite()) {
                shown = &word;
                break;
            }
    // A disabled renderer leaves shown null, so the caption goes with the picture.
    text->SetEnabled(shown != nullptr);
    if (shown == nullptr) return;
    std::string value;
    if (const Corvend::LocalizationManager* texts = Corvend::LocalizationManager::Registered())
        value = texts->GetTextWithTag(shown->Key);
    // Covers both a missing localization manager and an empty translation.
    if (value.empty()) value = shown->Fallback;
    if (text->GetText() != value) text->SetText(value);
}
