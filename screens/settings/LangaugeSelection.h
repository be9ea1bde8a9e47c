#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Corvend {
class LanguageButton;
}

// The language list: one LanguageButton per usable, enabled language, built
// once on its first activation; the entries follow later changes themselves.
class LangaugeSelection : public UIGroup {
public:
    // Name of the engine template with a LanguageButton on its root.
    std::string languageButtonTemplate;
    engine::Weak<engine::GameObject> languageListContent;

    void OnCloseButtonPressed();

    std::vector<Corvend::LanguageButton*> Entries() const;

protected:
    void Start() override;
    // Entries listen only while shown, so a change made meanwhile is caught up here.
    void OnEnable() override;

private:
    void BuildList();
};
