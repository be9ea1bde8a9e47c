#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The parameters of one analytics event: text keys in insertion order, each
// with a boxed value (or none). Every sink walks them in that order. Callers
// build a fresh one per event.
class AnalyticsParameters {
public:
    using Value = std::variant<std::monostate, int32_t, float, std::string, bool, int64_t, double>;
    using Entry = std::pair<std::string, Value>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // A key already present keeps its place and takes the new value.
    AnalyticsParameters& Set(const std::string& key, Value value);
    AnalyticsParameters& Set(const std::string& key, const char* text) { return Set(key, Value(std::string(text))); }
    AnalyticsParameters& SetNull(const std::string& key) { return Set(key, Value(std::monostate{})); }

    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }
    const Value* Find(const std::string& key) const;

    // The text form the text sinks use: none as empty text, booleans as
    // "True"/"False", numbers in their shortest exact decimal form.
    static std::string TextOf(const Value& value);
    // Typed JSON, none as null.
    static nlohmann::ordered_json JsonOf(const Value& value);
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Entry> entries;
};
