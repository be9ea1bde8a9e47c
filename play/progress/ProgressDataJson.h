#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

class ProgressData;

// The JSON form of a running game, as the player record stores it. Members are
// named as the record's fields; the earlier preference form is the same
// object without the puzzle and the multiplier state, so one reader serves both.
// Reading is loose: a missing member or one of the wrong kind reads as 0,
// false, empty or none.
class ProgressDataJson {
public:
    static nlohmann::json Write(const ProgressData& data);
    // Null when `stored` is not an object.
    static std::shared_ptr<ProgressData> Read(const nlohmann::json& stored);
};
