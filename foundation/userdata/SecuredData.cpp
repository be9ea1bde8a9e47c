/*
 * Grants, spends and reports what the player owns. AddItem sorts a reward by its id, adds the
 * bonus to countable amounts and passes it to the matching Add method. The ticket and booster
 * methods change the count first, then update PlayerStateMirror, then notify listeners, so both
 * receive the final amount. Additions go through SaturatingCount, while the Use methods check the
 * stock before they subtract.
 */
#include "foundation/userdata/SecuredData.h"

#include "engine/core/Log.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "foundation/userdata/SaturatingCount.h"
#include "foundation/userdata/UserDataHelper.h"
#include "foundation/utils/EnumText.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {
constexpr int64_t SecondsPerDay = 86400;

// Amount + trunc(Amount x bonusPercent), the product in single precision as
// the bonus coupons were designed with. A product outside 32 bits stops at
// the bound; a bonus that is not a number adds nothing.
int32_t WithBonus(int32_t amount, float bonusPercent) {
    // With an amount of 5 and a bonus of 0.5 the product is 2.5, which is cut to 2, so 7 are
    // granted.
    const float bonus = static_cast<float>(amount) * bonusPercent;
    int32_t extra = 0;
    // Converting a float that is not a number or does not fit to int32_t is undefined in C++, so
    // these cases are sorted out before the cast.
    if (std::isnan(bonus)) extra = 0;
    else if (bonus >= 2147483648.0f) extra = std::numeric_limits<int32_t>::max();
    else if (bonus < -2147483648.0f) extra = std::numeric_limits<int32_t>::min();
    else extra = static_cast<int32_t>(bonus);
    return SaturatingCount::Add(amount, extra);
}
} // namespace

void SecuredData::AddItem(const Design::Item& item, float bonusPercent) {
    using Design::ItemId;
    // A grant never takes anything away, whatever its source wrote.
    if (item.Id != ItemId::NoAds && (item.Amount < 0 || bonusPercent < 0)) {
        // NoAds is exempt from this check because its grant reads neither the amount nor the
        // bonus.
        engine::Log::Error("[UserData] AddItem: refused " + EnumText::Name(item.Id) + " x" + std::to_string(item.Amount) +
                           "; a grant is never negative");
        return;
    }
    switch (item.Id) {
    case ItemId::NoAds:
        HasBoughtNoAds = true;
        PlayerStateMirror::Current().SetNoAds(true);
        return;
    case ItemId::SkipAdTicket: AddSkipAdTickets(WithBonus(item.Amount, bonusPercent)); return;
    case ItemId::BoosterUndo:
    case ItemId::BoosterReroll:
    case ItemId::BoosterRotate:
    case ItemId::BoosterBreak:
    case ItemId::BoosterShake:
        AddBooster(Design::ItemIdUtils::ToSkillButtonID(item.Id), WithBonus(item.Amount, bonusPercent));
        return;
    // Durations: 64-bit seconds, so many days cannot wrap into the past.
    case ItemId::NoAds24h: NoAdsLimitedTimeData.AddLimitedTime(int64_t{item.Amount} * SecondsPerDay); return;
    // The amount is already in seconds, whereas NoAds24h counts days: 3 of those become 259200
    // seconds.
    case ItemId::NoAdsForLimitedTime: NoAdsLimitedTimeData.AddLimitedTime(item.Amount); return;
    case ItemId::Coin: AddCoin(WithBonus(item.Amount, bonusPercent)); return;
    default: break;
    }
    // Reached by ids without a case above. Restorable items are recognised by this test instead of
    // being listed in the switch.
    if (Design::ItemIdUtils::IsRestorable(item.Id)) {
        AddRestorableItem(item.Id, WithBonus(item.Amount, bonusPercent));
        return;
    }
    engine::Log::Error("[UserData] AddItem: Not support item id: " + EnumText::Name(item.Id));
}

void SecuredData::AddSkipAdTickets(int32_t amount) {
    SkipAdTickets = SaturatingCount::Add(SkipAdTickets, amount);
    PlayerStateMirror::Current().SetSkipAdTickets(SkipAdTickets);
    UserDataHelper::NotifyResourcesItemChanged(Design::ItemId::SkipAdTicket, SkipAdTickets);
}

bool SecuredData::UseSkipAdTickets(int32_t amount) {
    // A negative use would be a grant in disguise.
    if (amount < 0 || SkipAdTickets < amount) return false;
    // The check above guarantees 0 <= amount <= SkipAdTickets, so a plain subtraction can neither
    // overflow nor go below zero. Using 0 succeeds and still notifies.
    SkipAdTickets -= amount;
    PlayerStateMirror::Current().SetSkipAdTickets(SkipAdTickets);
    UserDataHelper::NotifyResourcesItemChanged(Design::ItemId::SkipAdTicket, SkipAdTickets);
    return true;
}

BoosterItem* SecuredData::FindBooster(SkillButtonID id) {
    for (BoosterItem& booster : Boosters)
        if (booster.Id == id) return &booster;
    return nullptr;
}

void SecuredData::AddBooster(SkillButtonID id, int32_t amount) {
    BoosterItem* entry = FindBooster(id);
    if (entry == nullptr) {
        Boosters.push_back({id, 0});
        // Taken again after push_back, since growing the vector can move its entries.
        entry = &Boosters.back();
    }
    entry->Amount = SaturatingCount::Add(entry->Amount, amount);
    // Copied so that the calls below do not go through `entry`, which would dangle if a listener
    // added a booster and the vector grew.
    const int32_t newAmount = entry->Amount;
    PlayerStateMirror::Current().UpdateBoosterValue(id, newAmount);
    UserDataHelper::NotifyResourcesItemChanged(Design::ItemIdUtils::ToItemId(id), newAmount);
}

void SecuredData::AddBoosterIfNotExisted(SkillButtonID id, int32_t amount) {
    // An entry with 0 left still counts as existing, so a used-up booster is not given its
    // starting stock again.
    if (FindBooster(id) != nullptr) return;
    Boosters.push_back({id, amount});
    PlayerStateMirror::Current().UpdateBoosterValue(id, amount);
}

bool SecuredData::UseBooster(SkillButtonID id, int32_t amount) {
    BoosterItem* entry = FindBooster(id);
    // The same rule as for tickets: a missing entry, a negative amount or too small a stock
    // changes nothing.
    if (entry == nullptr || amount < 0 || entry->Amount < amount) return false;
    entry->Amount -= amount;
    const int32_t newAmount = entry->Amount;
    PlayerStateMirror::Current().UpdateBoosterValue(id, newAmount);
    UserDataHelper::NotifyResourcesItemChanged(Design::ItemIdUtils::ToItemId(id), newAmount);
    return true;
}

int32_t SecuredData::GetBoosterAmount(SkillButtonID id) const {
    for (const BoosterItem& booster : Boosters)
        if (booster.Id == id) return booster.Amount;
    return 0;
}

void SecuredData::AddCoin(int32_t amount) {
    Coin = SaturatingCount::Add(Coin, amount);
    UserDataHelper::NotifyResourcesItemChanged(Design::ItemId::Coin, Coin);
}

void SecuredData::AddRestorableItem(Design::ItemId itemId, int32_t amount) {
    for (auto& item : RestorableItems) {
        if (item.ItemId == itemId) {
            // Only the amount changes; the entry's other fields keep their values.
            item.Amount = SaturatingCount::Add(item.Amount, amount);
            return;
        }
    }
    RestorableItems.push_back({itemId, amount, {}, {}});
}

bool SecuredData::IsNoAdsActivated() const {
    // The permanent purchase is tested first because it needs no clock. The limited one does not
    // count while trusted time is out of date.
    if (HasBoughtNoAds) return true;
    return DateTimeManager::IsUpToDate() && !NoAdsLimitedTimeData.IsExpired();
}

// With level 12 next to play, 11 are completed.
int32_t SecuredData::GetJourneyLevelCompleted() const { return SaturatingCount::Subtract(JourneyLevel, 1); }

void SecuredData::UpdateData() {
    for (auto& item : RestorableItems) item.UpdateItemAmount();
}
