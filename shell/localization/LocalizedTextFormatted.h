#pragma once

#include "shell/localization/LocalizedTextBase.h"

#include <string>
#include <utility>

namespace Corvend {

// A plain text from the key's text used as a format with up to two values;
// it localizes every time, so with no table loaded the text is empty.
class LocalizedTextFormatted : public LocalizedTextBase {
public:
    std::string key;
    std::string formattedValue1;
    std::string formattedValue2;

    LocalizedTextFormatted() = default;
    explicit LocalizedTextFormatted(std::string textKey, std::string value1 = {}, std::string value2 = {})
        : key(std::move(textKey)), formattedValue1(std::move(value1)), formattedValue2(std::move(value2)) {}

    // Sets both values and localizes again.
    void SetValues(std::string value1, std::string value2);
    void Localize() override;
};

} // namespace Corvend
