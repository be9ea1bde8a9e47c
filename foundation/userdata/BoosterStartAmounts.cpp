#include "foundation/userdata/BoosterStartAmounts.h"

#include "engine/core/BoundedJson.h"
#include "foundation/utils/EnumText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace {
using Json = nlohmann::json;

// The list nests two levels.
constexpr size_t MaxDepth = 16;

// "Id" as text: a string as it stands, a whole number as its decimal text;
// missing, null or anything else reads as empty text.
std::string IdText(const Json& element) {
    auto found = element.find("Id");
    if (found == element.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return found->dump();
    return {};
}

// "DefaultValue" as a 32-bit whole number; missing or null reads as 0.
// Anything else, or a number that does not fit, cannot be read.
std::optional<int32_t> DefaultValue(const Json& element, std::string& problem) {
    auto found = element.find("DefaultValue");
    if (found == element.end() || found->is_null()) return 0;
    constexpr int64_t Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    if (found->is_number_unsigned()) {
        if (found->get<uint64_t>() <= static_cast<uint64_t>(Max)) return static_cast<int32_t>(found->get<uint64_t>());
    } else if (found->is_number_integer()) {
        const int64_t value = found->get<int64_t>();
        if (value >= Min && value <= Max) return static_cast<int32_t>(value);
    } else if (found->is_number_float()) {
        const double value = found->get<double>();
        if (std::isfinite(value) && value == std::trunc(value) && value >= static_cast<double>(Min) &&
            value <= static_cast<double>(Max))
            return static_cast<int32_t>(value);
    } else {
        problem = "DefaultValue is not a number: " + found->dump();
        return std::nullopt;
    }
    problem = "DefaultValue is not a 32-bit whole number: " + found->dump();
    return std::nullopt;
}
} // namespace

BoosterStartAmounts::Result BoosterStartAmounts::Read(std::string_view text) {
    Result result;
    if (text.empty()) return result;
    engine::JsonRead read = engine::ReadBoundedJson(text, {.MaxDepth = MaxDepth});
    if (!read) {
        result.Error = read.Error;
        return result;
    }
    const Json& root = *read.Value;
    if (!root.is_array()) return result;

    for (size_t index = 0; index < root.size(); ++index) {
        const Json& element = root[index];
        // An error ends the list; what was read before it stands.
        if (!element.is_object()) {
            result.Error = "element " + std::to_string(index) + " is not an object";
            return result;
        }
        const std::string idText = IdText(element);
        std::string problem;
        const std::optional<int32_t> amount = DefaultValue(element, problem);
        if (!amount) {
            result.Error = "element " + std::to_string(index) + ": " + problem;
            return result;
        }
        SkillButtonID id{};
        if (!EnumText::TryParse(idText, id)) continue;
        if (*amount < 0) {
            // A stock below zero would show as a debt on the booster button.
            result.Skipped.push_back("element " + std::to_string(index) + ": DefaultValue of " + idText +
                                     " is negative (" + std::to_string(*amount) + ")");
            continue;
        }
        result.Amounts.emplace_back(id, *amount);
    }
    return result;
}
