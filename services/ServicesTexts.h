#pragma once

#include <string>
#include <string_view>

// Texts the services show, in the player's language where the language table
// has them, else the English given.
class ServicesTexts {
public:
    static std::string Get(std::string_view key, const std::string& english);
};
