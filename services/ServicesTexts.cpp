/*
 * Looks a text up in the live localization manager and falls back to the given English when
 * manager, tag or text is missing.
 */
#include "services/ServicesTexts.h"

#include "foundation/core/SceneObjects.h"
#include "shell/localization/LocalizationManager.h"

std::string ServicesTexts::Get(std::string_view key, const std::string& english) {
    auto found = SceneObjects::FindLive<Corvend::LocalizationManager>();
    if (found.empty() || !found.front()->HasTextWithTag(key)) return english;
    std::string text = found.front()->GetTextWithTag(key);
    return text.empty() ? english : text;
}
