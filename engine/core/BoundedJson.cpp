/*
 * Parses JSON text only after its size and nesting have passed the limits. ReadBoundedJson does
 * the work and records why it refused; the other readers wrap it and differ in how they hand a
 * refusal on: as a discarded value, an exception or the same JsonRead.
 */
#include "engine/core/BoundedJson.h"

#include "engine/core/JsonDepth.h"

#include <stdexcept>

namespace engine {

JsonRead ReadBoundedJson(std::string_view text, const JsonLimits& limits) {
    JsonRead read;
    // Size comes first because it costs nothing to check, and it bounds the depth scan below to
    // MaxBytes characters.
    if (text.size() > limits.MaxBytes) {
        read.Why = JsonRead::Refusal::TooLarge;
        read.Error = "the text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                     std::to_string(limits.MaxBytes);
        return read;
    }
    if (!JsonWithinDepth(text, limits.MaxDepth)) {
        read.Why = JsonRead::Refusal::TooDeep;
        read.Error = "the text nests deeper than " + std::to_string(limits.MaxDepth) + " levels";
        return read;
    }
    try {
        read.Value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        read.Why = JsonRead::Refusal::Malformed;
        read.Error = e.what();
    }
    return read;
}

nlohmann::json ReadBoundedJsonValue(std::string_view text, const JsonLimits& limits) {
    JsonRead read = ReadBoundedJson(text, limits);
    // A discarded value is distinct from JSON null: the text "null" parses to a real null and is
    // not a refusal.
    return read ? std::move(*read.Value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

nlohmann::json ReadBoundedJsonOrThrow(std::string_view text, const JsonLimits& limits) {
    JsonRead read = ReadBoundedJson(text, limits);
    if (!read) throw std::runtime_error(read.Error);
    return std::move(*read.Value);
}

JsonRead ReadEmbeddedJson(const nlohmann::json& textValue, const JsonLimits& limits) {
    if (!textValue.is_string()) {
        JsonRead read;
        read.Why = JsonRead::Refusal::NotText;
        read.Error = std::string("expected JSON text in a string, found ") + textValue.type_name();
        return read;
    }
    // The reference avoids copying the string; the view is used only during this call, while
    // `textValue` is alive.
    return ReadBoundedJson(std::string_view(textValue.get_ref<const std::string&>()), limits);
}

} // namespace engine
