#pragma once

#include "foundation/SkillButtonID.h"
#include "liveops/KinoaBoosterData.h"
#include "sdk/liveops/PlayerState.h"

#include <string>

// The LiveOps player state the game mirrors: what the player owns, sent with
// every LiveOps call under these member names.
class KinoaPlayerState : public sdk::PlayerState {
public:
    int SkipAdTickets = 0;
    std::string UaNetwork;
    bool NoAds = false;
    KinoaBoosterData Boosters;

    // UNDO, REROLL, ROTATE, BREAK (Hammer) and SHAKE; any other id is logged and changes nothing.
    void UpdateBoosterValue(SkillButtonID boosterId, int value);

    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;
};
