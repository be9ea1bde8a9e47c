#pragma once

#include <string>

namespace Corvend {

// One language the build ships: its English name as the device reports it, the
// code stored in "currentLang", and the XML text file (an asset name such as
// "languages/en.xml"; empty for the plain "EN" fallback, which has no table).
struct LocalizedLanguage {
    std::string languageName;
    bool isLanguageEnabled = true;
    std::string langaugeDisplayName;
    std::string languageCode;
    // Sprite name for engine::Sprite::Named; empty for no flag.
    std::string languageFlag;
    std::string localizedTextFile;

    bool operator==(const LocalizedLanguage&) const = default;
};

} // namespace Corvend
