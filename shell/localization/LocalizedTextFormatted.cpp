#include "shell/localization/LocalizedTextFormatted.h"

#include "engine/ui/Text.h"
#include "shell/localization/LocalizationExtentions.h"

namespace Corvend {

void LocalizedTextFormatted::SetValues(std::string value1, std::string value2) {
    formattedValue1 = std::move(value1);
    formattedValue2 = std::move(value2);
    Localize();
}

void LocalizedTextFormatted::Localize() {
    // With no table loaded the key reads as empty text, so the widget shows nothing rather than failing.
    if (engine::Text* widget = text.Get())
        LocalizationExtentions::SetFormattedTextWithTag(*widget, key, formattedValue1, formattedValue2);
}

} // namespace Corvend
