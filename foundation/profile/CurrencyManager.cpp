/*
 * Holds a gems balance in memory and mirrors it to the preferences store. The balance methods
 * initialise on first use, so they work before Start has run. A change goes to memory, then to the
 * store, then to OnCurrencyUpdated, so listeners hear of a balance that has already been written.
 */
#include "foundation/profile/CurrencyManager.h"

#include "engine/platform/Preferences.h"
#include "foundation/profile/ProfileHooks.h"
#include "foundation/profile/ProfileManager.h"

#include <climits>

namespace Corvend {

namespace {

constexpr const char* BalanceKey = "currentBalance";

} // namespace

void CurrencyManager::Start() {
    if (!hasInitialised) Initialise();
}

void CurrencyManager::Initialise() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    if (prefs.HasKey(BalanceKey)) {
        currentBalance = prefs.GetInt(BalanceKey, 0);
    } else {
        // The starting balance is not written here; the key first appears when AddGems or an
        // accepted DeductGems calls Store.
        ProfileManager* profile = ProfileManager::Instance();
        currentBalance = profile != nullptr ? profile->GetAppSettings().defaultGemsAmount : AppSettings{}.defaultGemsAmount;
    }
    hasInitialised = true;
}

int CurrencyManager::GetCurrentGemsBalance() {
    if (!hasInitialised) Initialise();
    return currentBalance;
}

void CurrencyManager::AddGems(int amount) {
    if (!hasInitialised) Initialise();
    // Saturates rather than wrapping into a negative balance.
    if (amount >= 1) currentBalance = amount > INT_MAX - currentBalance ? INT_MAX : currentBalance + amount;
    Store();
    OnCurrencyUpdated.Invoke(currentBalance);
    ProfileHooks::CallPlayGemsSound();
}

bool CurrencyManager::DeductGems(int amount) {
    if (!hasInitialised) Initialise();
    // A negative amount would add gems.
    if (amount < 0 || currentBalance < amount) return false;
    // The test above keeps the result at zero or more: from 35 gems, deducting 35 leaves 0 and
    // deducting 36 is refused without an event.
    currentBalance -= amount;
    Store();
    OnCurrencyUpdated.Invoke(currentBalance);
    return true;
}

void CurrencyManager::Store() {
    engine::Preferences::Instance().SetInt(BalanceKey, currentBalance);
    engine::Preferences::Instance().Save();
}

} // namespace Corvend
