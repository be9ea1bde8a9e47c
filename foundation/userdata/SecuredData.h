#pragma once

#include "foundation/ItemId.h"
#include "foundation/SkillButtonID.h"
#include "foundation/userdata/BoosterItem.h"
#include "foundation/userdata/NoAdsLimitedTimeData.h"
#include "foundation/userdata/RestorableItemData.h"

#include <cstdint>
#include <vector>

// What the player owns, and the one place every reward lands. Changes of
// skip-ad tickets, boosters and coins notify UserDataHelper listeners;
// tickets, boosters and ad removal are mirrored into the LiveOps player
// state. Operations change the record in memory only; the caller saves.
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

    // Grants one reward from any source. Countable amounts get
    // trunc(Amount x bonusPercent) more, computed in single precision;
    // durations (NoAds24h, NoAdsForLimitedTime) never take the bonus. An id
    // without a rule is logged and grants nothing.
    void AddItem(const Design::Item& item, float bonusPercent);

    void AddSkipAdTickets(int32_t amount);
    // False (and nothing changes) when fewer than `amount` are owned.
    bool UseSkipAdTickets(int32_t amount);
    int32_t GetSkipAdTickets() const { return SkipAdTickets; }

    // Adds to the booster's stock (a new entry when it has none; the amount may
    // be negative), mirrors it into the LiveOps state and notifies listeners.
    void AddBooster(SkillButtonID id, int32_t amount);
    // A starting stock: only a booster without an entry gets one. Mirrored, not notified.
    void AddBoosterIfNotExisted(SkillButtonID id, int32_t amount);
    // False without an entry or when it holds less than `amount`.
    bool UseBooster(SkillButtonID id, int32_t amount);
    // 0 without an entry.
    int32_t GetBoosterAmount(SkillButtonID id) const;

    // Not mirrored.
    void AddCoin(int32_t amount);
    int32_t GetCoin() const { return Coin; }

    // Neither notifies nor mirrors; a new entry has no refill time yet.
    void AddRestorableItem(Design::ItemId itemId, int32_t amount);

    // Ads removed for good, or for a time that has not run out on trusted,
    // up-to-date time.
    bool IsNoAdsActivated() const;
    int32_t GetJourneyLevelCompleted() const;

    // Refills every refilling item by the time elapsed; called once per launch.
    void UpdateData();

private:
    BoosterItem* FindBooster(SkillButtonID id);
};
