#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

// Shows the LiveOps player id (for support requests) each time it is enabled;
// a button of the same screen copies it.
class UIKinoaIdText : public engine::Component {
public:
    static constexpr const char* CopiedToast = "ID copied to clipboard";

    engine::Weak<engine::Text> text;

    // Puts the shown id on the clipboard and tells the player with a toast.
    void CopyTextToClipboard();

protected:
    void Awake() override;
    void OnEnable() override;
};
