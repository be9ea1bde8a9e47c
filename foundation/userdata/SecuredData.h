#pragma once

#include "foundation/SkillButtonID.h"
#include "foundation/userdata/BoosterItem.h"
#include "foundation/userdata/NoAdsLimitedTimeData.h"
#include "foundation/userdata/RestorableItemData.h"

#include <cstdint>
#include <vector>

// What the player owns. Operations change it in memory only; the caller saves.
struct SecuredData {
    bool HasBoughtNoAds = false;
    ::NoAdsLimitedTimeData NoAdsLimitedTimeData;
    // The next journey level to play.
    int32_t JourneyLevel = 1;
    int32_t SkipAdTickets = 0;
    std::vector<BoosterItem> Boosters;
    int32_t Coin = 0;
    // Folded into Coin by the repair at load.
    int32_t PendingCoin = 0;
    std::vector<UserDataPack::Structures::RestorableItemData> RestorableItems{
        {Design::ItemId::Heart, 5, {}, {}},
    };

    // Adds to the booster's stock (a new entry when it has none; the amount may
    // be negative), mirrors it into the LiveOps state and notifies listeners.
    void AddBooster(SkillButtonID id, int32_t amount);
    // Refills every refilling item by the time elapsed; called once per launch.
    void UpdateData();
};
