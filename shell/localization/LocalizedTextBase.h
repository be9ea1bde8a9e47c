#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/localization/LocalizedLanguage.h"

#include <string>

namespace engine {
class Text;
}

namespace Corvend {

// Shared life of the localized text components: takes the text widget of its own
// object, listens to both localization events while enabled and localizes again on them.
class LocalizedTextBase : public engine::Component {
public:
    engine::Text* TextWidget() const { return text.Get(); }

    // Applies the text now by this component's rule.
    virtual void Localize() = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Weak<engine::Text> text;

private:
    engine::Event<const LocalizedLanguage&, bool>::Id initializedId = 0;
    engine::Event<const LocalizedLanguage&>::Id changedId = 0;
};

} // namespace Corvend
