#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// On a tap on its rich-text label, opens the link under the pointer in the
// system browser. Only http and https links are opened; anything else written
// into a label (file:, javascript:, intents...) is refused and logged.
class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Opens `url` when it is an http or https link; false (logged) otherwise.
    static bool OpenLink(std::string_view url);

    // Finds the link id under a UI world point of the label; installed by the
    // rich-text layer. Until then no link is ever found.
    using LinkFinder = std::function<std::optional<std::string>(const LinkOpener& label, engine::Vector2 worldPoint)>;
    static LinkFinder& FindLinkAt();
};
