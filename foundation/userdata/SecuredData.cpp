#include "foundation/userdata/SecuredData.h"

#include "foundation/design/ItemIdUtils.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "foundation/userdata/UserDataHelper.h"

#include <cstdint>

void SecuredData::AddBooster(SkillButtonID id, int32_t amount) {
    BoosterItem* entry = nullptr;
    for (BoosterItem& booster : Boosters)
        if (booster.Id == id) {
            entry = &booster;
            break;
        }
    if (entry == nullptr) {
        Boosters.push_back({id, 0});
        entry = &Boosters.back();
    }
    // Stock is not bounded by the rules, but it must not wrap.
    int32_t sum = 0;
    if (__builtin_add_overflow(entry->Amount, amount, &sum)) sum = amount > 0 ? INT32_MAX : INT32_MIN;
    entry->Amount = sum;
    const int32_t newAmount = entry->Amount;
    PlayerStateMirror::Current().UpdateBoosterValue(id, newAmount);
    UserDataHelper::NotifyResourcesItemChanged(Design::ItemIdUtils::ToItemId(id), newAmount);
}

void SecuredData::UpdateData() {
    for (auto& item : RestorableItems) item.UpdateItemAmount();
}
