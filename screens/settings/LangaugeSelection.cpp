/*
 * Fills a list with one button per enabled language and keeps the highlighted one in step with the
 * manager's current language. The list is built at start, and each activation compares the
 * existing entries with the current language. Both steps need the manager and a current language
 * and do nothing without them. Languages are matched by their code.
 */
#include "screens/settings/LangaugeSelection.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "shell/localization/LanguageButton.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIExtentions.h"

void LangaugeSelection::Start() { BuildList(); }

void LangaugeSelection::OnEnable() {
    Corvend::LocalizationManager* manager = Corvend::LocalizationManager::Instance();
    if (manager == nullptr || !manager->currentLanaguage) return;
    for (Corvend::LanguageButton* entry : Entries()) {
        const bool current = entry->Language().languageCode == manager->currentLanaguage->languageCode;
        // Only entries whose mark is out of date are set again: after a switch from one language
        // to another, that is the old one and the new one.
        if (entry->IsActive() != current) entry->SetLanaguage(entry->Language(), current);
    }
}

void LangaugeSelection::BuildList() {
    Corvend::LocalizationManager* manager = Corvend::LocalizationManager::Instance();
    if (manager == nullptr || !manager->currentLanaguage) return;
    engine::GameObject* content = languageListContent.Get();
    if (content == nullptr) {
        engine::Log::Error("[LangaugeSelection] BuildList: no list content");
        return;
    }
    const std::string currentCode = manager->currentLanaguage->languageCode;
    for (const Corvend::LocalizedLanguage& lang : manager->allLocalizedLanaguages) {
        if (!lang.isLanguageEnabled) continue;
        engine::GameObject* entry = GetRuntime().Templates().Instantiate(languageButtonTemplate, content);
        // All entries come from the same template, so a failed one ends the build instead of
        // failing again for each language.
        if (entry == nullptr) return;
        entry->SetName(lang.languageName);
        entry->GetTransform().SetLocalScale({1, 1, 1});
        entry->GetTransform().SetAnchoredPosition({0, 0});
        // Appending each entry at the end keeps the list in the manager's order.
        entry->SetAsLastSibling();
        if (auto* button = entry->GetComponent<Corvend::LanguageButton>())
            button->SetLanaguage(lang, lang.languageCode == currentCode);
        else
            engine::Log::Error("[LangaugeSelection] BuildList: template " + languageButtonTemplate +
                               " has no LanguageButton");
        // Activated last, when name, place and language are already set.
        entry->SetActive(true);
    }
}

std::vector<Corvend::LanguageButton*> LangaugeSelection::Entries() const {
    std::vector<Corvend::LanguageButton*> out;
    if (engine::GameObject* content = languageListContent.Get())
        for (const auto& child : content->Children())
            if (!child->IsDestroying())
                if (auto* button = child->GetComponent<Corvend::LanguageButton>()) out.push_back(button);
    return out;
}

void LangaugeSelection::OnCloseButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
}
