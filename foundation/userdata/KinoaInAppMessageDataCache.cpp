/*
 * Tracks a debt per message instance id in a plain list of keys and numbers. Adding raises the
 * entry or creates it, reducing lowers it, and reading searches the same list.
 */
#include "foundation/userdata/KinoaInAppMessageDataCache.h"

#include "foundation/userdata/SaturatingCount.h"

#include <string>

void KinoaInAppMessageDataCache::AddInboxMessageEligibilityDebt(std::string_view messageInstanceId, int32_t debt) {
    for (KeyValueInt& entry : InboxMessageEligibilityDebt) {
        if (entry.Key == messageInstanceId) {
            entry.Value = SaturatingCount::Add(entry.Value, debt);
            return;
        }
    }
    InboxMessageEligibilityDebt.push_back({std::string(messageInstanceId), debt});
}

void KinoaInAppMessageDataCache::ReduceInboxMessageEligibilityDebt(std::string_view messageInstanceId, int32_t debt) {
    for (auto it = InboxMessageEligibilityDebt.begin(); it != InboxMessageEligibilityDebt.end(); ++it) {
        if (it->Key != messageInstanceId) continue;
        it->Value = SaturatingCount::Subtract(it->Value, debt);
        // Erasing invalidates `it`, so the loop must not go on after this; the return below ends
        // it. A debt of 3 reduced by 2 stays as 1, and reducing it by 1 more removes the entry.
        if (it->Value <= 0) InboxMessageEligibilityDebt.erase(it);
        return;
    }
}

int32_t KinoaInAppMessageDataCache::GetInboxMessageEligibilityDebt(std::string_view messageInstanceId) const {
    for (const KeyValueInt& entry : InboxMessageEligibilityDebt)
        if (entry.Key == messageInstanceId) return entry.Value;
    return 0;
}
