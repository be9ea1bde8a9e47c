/*
 * Converts five booster counts to and from a JSON object whose keys match the field names.
 */
#pragma once

#include <nlohmann/json.hpp>

// The booster counts mirrored into the LiveOps player state.
struct KinoaBoosterData {
    int Undo = 0;
    int Reroll = 0;
    int Rotate = 0;
    int Hammer = 0;
    int Shake = 0;

    nlohmann::json ToJson() const {
        return {{"Undo", Undo}, {"Reroll", Reroll}, {"Rotate", Rotate}, {"Hammer", Hammer}, {"Shake", Shake}};
    }
    void FromJson(const nlohmann::json& json) {
        *this = {};
        if (!json.is_object()) return;
        // A missing key or a value that is not an integer leaves the 0 set by the reset: {"Undo":
        // 3, "Hammer": "2"} gives Undo 3 and Hammer 0.
        auto read = [&json](const char* key, int& field) {
            if (auto it = json.find(key); it != json.end() && it->is_number_integer()) field = it->get<int>();
        };
        read("Undo", Undo);
        read("Reroll", Reroll);
        read("Rotate", Rotate);
        read("Hammer", Hammer);
        read("Shake", Shake);
    }
};
