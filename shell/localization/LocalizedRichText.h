#pragma once

#include "shell/localization/LocalizedText.h"

namespace Corvend {

// The rich-text form of LocalizedText: the localized text keeps its markup, and
// upper-casing (the widget's own) leaves the tags alone.
class LocalizedRichText : public LocalizedText {
public:
    using LocalizedText::LocalizedText;
};

} // namespace Corvend
