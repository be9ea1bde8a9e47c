#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <variant>

namespace sdk {

// One analytics parameter as Firebase takes it: a name with exactly one of a
// 64-bit integer, a 64-bit float or a text.
struct FirebaseParameter {
    std::string Name;
    std::variant<int64_t, double, std::string> Value;

    nlohmann::json ValueJson() const {
        return std::visit([](const auto& v) { return nlohmann::json(v); }, Value);
    }
    bool operator==(const FirebaseParameter&) const = default;
};

} // namespace sdk
