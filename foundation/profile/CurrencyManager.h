/*
 * Declares a singleton whose balance loads on first use and is announced through a static event.
 */
#pragma once

#include "engine/core/Event.h"
#include "foundation/core/Corvend/Singleton.h"

namespace Corvend {

// The gems balance, kept in the preferences store.
class CurrencyManager : public Singleton<CurrencyManager> {
public:
    static inline engine::Event<int> OnCurrencyUpdated;

    // Calling this again replaces the cached balance with the stored one and raises no event.
    void Initialise();
    int GetCurrentGemsBalance();
    void AddGems(int amount);
    bool DeductGems(int amount);
    bool HasInitialised() const { return hasInitialised; }

protected:
    void Start() override;

private:
    void Store();

    int currentBalance = 0;
    bool hasInitialised = false;
};

} // namespace Corvend
