/*
 * Adds the game's own members to the SDK's player state and converts them to and from JSON. Both
 * directions call the base class first and use the same member names, so a renamed key must change
 * in both.
 */
#include "liveops/KinoaPlayerState.h"

#include "engine/core/Log.h"

void KinoaPlayerState::UpdateBoosterValue(SkillButtonID boosterId, int value) {
    switch (boosterId) {
    case SkillButtonID::UNDO: Boosters.Undo = value; return;
    case SkillButtonID::REROLL: Boosters.Reroll = value; return;
    case SkillButtonID::ROTATE: Boosters.Rotate = value; return;
    case SkillButtonID::BREAK: Boosters.Hammer = value; return;
    case SkillButtonID::SHAKE: Boosters.Shake = value; return;
    }
    // Reached only by ids without a case, since each case returns.
    engine::Log::Error("[KinoaPlayerState] Unknown booster id: " + std::to_string(static_cast<int>(boosterId)));
}

nlohmann::json KinoaPlayerState::ToJson() const {
    nlohmann::json json = sdk::PlayerState::ToJson();
    json["SkipAdTickets"] = SkipAdTickets;
    json["UaNetwork"] = UaNetwork;
    json["NoAds"] = NoAds;
    json["Boosters"] = Boosters.ToJson();
    return json;
}

void KinoaPlayerState::FromJson(const nlohmann::json& json) {
    sdk::PlayerState::FromJson(json);
    // The reset comes before the object check, so members that are missing or mistyped end at
    // their defaults instead of keeping old values.
    SkipAdTickets = 0;
    UaNetwork.clear();
    NoAds = false;
    Boosters = {};
    if (!json.is_object()) return;
    // Only a JSON integer is taken: 3 is read, while 3.0 or "3" leaves 0.
    if (auto it = json.find("SkipAdTickets"); it != json.end() && it->is_number_integer()) SkipAdTickets = it->get<int>();
    if (auto it = json.find("UaNetwork"); it != json.end() && it->is_string()) UaNetwork = it->get<std::string>();
    if (auto it = json.find("NoAds"); it != json.end() && it->is_boolean()) NoAds = it->get<bool>();
    if (auto it = json.find("Boosters"); it != json.end()) Boosters.FromJson(*it);
}
