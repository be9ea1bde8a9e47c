#pragma once

#include <string>
#include <string_view>

// The partner offers' texts in the player's language: the key's text when the
// language table has it, else the English one given.
class PartnerTexts {
public:
    static std::string Get(std::string_view key, std::string_view english);
    // Get, then {0} and {1} filled.
    static std::string Format(std::string_view key, std::string_view english, const std::string& value0,
                              const std::string& value1 = {});
};
