#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much outside JSON we accept before parsing it at all. The defaults
// suit settings, remote values and service answers; a reader of larger files
// (the save, campaign stores) passes its own size.
struct JsonLimits {
    size_t MaxBytes = 1024 * 1024;
    size_t MaxDepth = 32;
};

struct JsonRead {
    enum class Refusal { None, TooLarge, TooDeep, Malformed, NotText };
    std::optional<nlohmann::json> Value;
    Refusal Why = Refusal::None;
    // Why the text was refused, for the log; empty when Value is set.
    std::string Error;
    explicit operator bool() const { return Value.has_value(); }
};

// The one way outside text becomes JSON in this game: text over the size
// limit or nested deeper than the depth limit is refused before a parser
// sees it (deep nesting would exhaust the stack), malformed text is refused
// with the parser's reason. Never throws.
JsonRead ReadBoundedJson(std::string_view text, const JsonLimits& limits = {});

// The same as a plain value for readers that test is_discarded(): text that
// is refused reads as a discarded value (the reason is lost; log it yourself
// where it matters).
nlohmann::json ReadBoundedJsonValue(std::string_view text, const JsonLimits& limits = {});

// The same for readers that end a whole block on the first error: refused
// text throws std::runtime_error with the reason.
nlohmann::json ReadBoundedJsonOrThrow(std::string_view text, const JsonLimits& limits = {});

// The same for a JSON document held as a string inside another document
// (remote values carry their JSON as text): the value must be a string.
JsonRead ReadEmbeddedJson(const nlohmann::json& textValue, const JsonLimits& limits = {});

} // namespace engine
