#pragma once

#include "foundation/SkillButtonID.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads the remote "BoosterConfig" text: an array of {"Id", "DefaultValue"}
// objects giving the starting stock of boosters. An element that cannot be
// read ends the list: the elements before it are still used.
class BoosterStartAmounts {
public:
    struct Result {
        // In text order; duplicates stay (the first one wins when applied).
        std::vector<std::pair<SkillButtonID, int32_t>> Amounts;
        // Set when the text is not JSON (Amounts empty) or an element ends the list (Amounts holds those before it).
        std::string Error;
        // Elements left out on their own, with why.
        std::vector<std::string> Skipped;
    };

    // Empty text or a JSON value that is not an array give nothing and no error.
    static Result Read(std::string_view text);
};
