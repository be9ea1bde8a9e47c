#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Parses JSON and keeps what was read before an error, as if every open
// object and list had been closed there: a truncated save still yields the
// members written before the cut. A number right before the error is dropped,
// since the cut may have shortened it. Nesting deeper than MaxDepth counts as
// an error, so a hostile file cannot exhaust the stack of later copies.
class PartialJsonReader {
public:
    static constexpr size_t MaxDepth = 64;

    struct Result {
        nlohmann::json Root;
        // True when the whole text was valid JSON.
        bool Complete = false;
        // The parser's message when not complete.
        std::string Error;
    };

    static Result Parse(std::string_view text);
};
