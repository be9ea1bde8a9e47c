/*
 * Stores event parameters as a vector of pairs, searched from the front, which keeps insertion
 * order and unique keys. TextOf and JsonOf render a single value for the sinks.
 */
#include "services/AnalyticsParameters.h"

#include <charconv>
#include <type_traits>

namespace {
template <class T>
std::string Shortest(T number) {
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    // Keeping the float type matters: 0.1f gives "0.1", while widened to double it would print
    // many more digits.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}
} // namespace

AnalyticsParameters& AnalyticsParameters::Set(const std::string& key, Value value) {
    for (auto& entry : entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    entries.emplace_back(key, std::move(value));
    return *this;
}

const AnalyticsParameters::Value* AnalyticsParameters::Find(const std::string& key) const {
    // The returned pointer leads into the vector, so a later Set that adds an entry may invalidate
    // it.
    for (const auto& entry : entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string AnalyticsParameters::TextOf(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return Shortest(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return Shortest(v); }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json AnalyticsParameters::JsonOf(const Value& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            // The compile-time branch is needed because monostate has no JSON conversion.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return v;
        },
        value);
}

nlohmann::ordered_json AnalyticsParameters::ToJson() const {
    // Starting from an object makes an empty list come out as {} and not null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) json[key] = JsonOf(value);
    return json;
}
