#pragma once

#include "shell/localization/LocalizedTextBase.h"

#include <string>
#include <utility>

namespace Corvend {

// A plain text that shows the text of `key` once a language has been adopted;
// until then the designed text stays. Without a key it disables itself.
class LocalizedText : public LocalizedTextBase {
public:
    std::string key;
    bool capitalization = false;

    LocalizedText() = default;
    // The key must be known when the component wakes, or it disables itself.
    explicit LocalizedText(std::string textKey, bool upperCase = false)
        : key(std::move(textKey)), capitalization(upperCase) {}

    // Stores the key and sets the text at once, language adopted or not.
    void UpdateLocalizationKey(const std::string& newKey);
    // The same when the loaded table has `newKey`; otherwise (no table yet) the text shows `english`.
    void UpdateLocalizationKey(const std::string& newKey, const std::string& english);
    void Localize() override;

protected:
    void Awake() override;
};

} // namespace Corvend
