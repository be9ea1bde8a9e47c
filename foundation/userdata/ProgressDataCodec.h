#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

// The running-game record of one mode. Play defines it; the player record
// only holds and saves it.
class ProgressData;

// How the player record turns a running game into its save form and back.
// Play installs both at start-up. Until then a saved run stays in the record
// in its stored form, untouched, so nothing is lost by saving without it.
class ProgressDataCodec {
public:
    using Writer = std::function<nlohmann::json(const ProgressData&)>;
    // Null when the stored form is not a running game.
    using Reader = std::function<std::shared_ptr<ProgressData>(const nlohmann::json&)>;

    static void Install(Writer writer, Reader reader);
    static void Reset();
    static bool IsInstalled();

    static nlohmann::json Write(const ProgressData& data);
    static std::shared_ptr<ProgressData> Read(const nlohmann::json& stored);
};
