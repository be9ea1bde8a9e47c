#pragma once

#include "offers/package/Assets/OfferTemplate.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Assets {

// Reads a downloaded template document. Only the known component kinds are
// accepted, within bounds (nodes, nesting, text lengths, sprite names of the
// game's own set); anything else refuses the whole template with the reason.
//
//   {"root": {"name": "Popup", "stretch": true, "components": [{"kind": "OfferPopup", "panel": "Panel"}],
//             "children": [{"name": "Panel", "position": [0, 0], "size": [900, 1200], ...}]}}
class OfferTemplateReader {
public:
    static constexpr size_t MaxNodes = 200;
    static constexpr size_t MaxNodeDepth = 12;
    static constexpr size_t MaxTextLength = 400;
    static constexpr float MaxExtent = 4000;

    static std::optional<OfferTemplate> Read(const nlohmann::json& document, std::string& problem);
};

} // namespace Pemrak::ExternalOffers::Assets
