#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace sdk {

// The LiveOps SDK's player-state record. Games derive from it to add their
// own members, which travel with the state under their names.
class PlayerState {
public:
    virtual ~PlayerState() = default;

    std::optional<int> Level;
    void SetLevel(int level) { Level = level; }

    virtual nlohmann::json ToJson() const {
        nlohmann::json json = nlohmann::json::object();
        if (Level) json["Level"] = *Level;
        return json;
    }
    virtual void FromJson(const nlohmann::json& json) {
        Level.reset();
        if (auto it = json.find("Level"); it != json.end() && it->is_number_integer()) Level = it->get<int>();
    }
};

} // namespace sdk
