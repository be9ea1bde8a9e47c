#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/localization/LocalizedLanguage.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Corvend {

// One entry of a language list: the language's display name and a check mark
// on the active one. While enabled it follows language changes.
class LanguageButton : public engine::Component {
public:
    static constexpr float TouchDelay = 0.25f;

    engine::Weak<engine::Text> languageNameText;
    engine::Weak<engine::GameObject> checkMark;
    // Its own object's button unless set.
    engine::Weak<engine::Button> button;

    void SetLanaguage(const LocalizedLanguage& lang, bool isActive);
    void OnPressed();

    const LocalizedLanguage& Language() const { return language; }
    bool IsActive() const { return isActive; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetActiveMark(bool active);

    LocalizedLanguage language;
    bool isActive = false;
    engine::Event<>::Id clickListener = 0;
    engine::Event<const LocalizedLanguage&>::Id changedListener = 0;
};

} // namespace Corvend
