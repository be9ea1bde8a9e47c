/*
 * Checks the gem balance: where it starts, how adding and deducting change it, and what is stored,
 * announced and played along the way. The fixture records announcements and sounds, so a test can
 * compare them with the balance in memory and in the preferences. A stored balance is written
 * before the manager meant to read it is created.
 */
#include "ProfileTestSupport.h"

#include <climits>

namespace profile_tests {
namespace {

using Corvend::CurrencyManager;

class CurrencyManagerTest : public ProfileTest {
protected:
    CurrencyManagerTest() {
        CurrencyManager::OnCurrencyUpdated.Add([this](int balance) { updates.push_back(balance); });
        ProfileHooks::PlayGemsSound = [this] { ++gemSounds; };
    }

    // Balances in the order they were announced. Tests compare the whole list, so a surplus
    // announcement fails too.
    std::vector<int> updates;
    int gemSounds = 0;
};

TEST_F(CurrencyManagerTest, FirstLaunchBalanceIsTheSettingsDefaultAndIsNotStored) {
    CurrencyManager& currency = *CurrencyManager::Instance();
    EXPECT_EQ(currency.GetCurrentGemsBalance(), 240) << "the new-asset default";
    EXPECT_FALSE(Prefs().HasKey("currentBalance"));

    // The new default is 90 and the stored balance 0, so code that took zero for a missing value
    // would show 90.
    WriteAppSettings(R"({"defaultGemsAmount": 90})");
    Prefs().SetInt("currentBalance", 0);
    engine::GameObject& other = driver.Runtime.Scenes().ActiveScene()->CreateObject("Other");
    driver.Runtime.DestroyImmediate(currency.GetGameObject());
    CurrencyManager& relaunched = other.AddComponent<CurrencyManager>();
    EXPECT_EQ(relaunched.GetCurrentGemsBalance(), 0) << "a stored balance wins, even zero";
}

TEST_F(CurrencyManagerTest, AddGemsStoresNotifiesAndSoundsEvenWhenNothingIsAdded) {
    struct Case {
        int amount;
        int expected;
    };
    // A negative amount leaves the balance at 100, and 100 plus INT_MAX is capped instead of
    // overflowing.
    const Case cases[] = {{0, 100}, {25, 125}, {1, 101}, {-40, 100}, {INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Prefs().SetInt("currentBalance", 100);
        CurrencyManager& currency = driver.Runtime.Scenes().ActiveScene()->CreateObject("Gems").AddComponent<CurrencyManager>();
        // Reset after the manager exists, so that only the effects of AddGems are counted.
        updates.clear();
        gemSounds = 0;

        currency.AddGems(c.amount);
        EXPECT_EQ(currency.GetCurrentGemsBalance(), c.expected);
        EXPECT_EQ(StoredPrefs().GetInt("currentBalance", -1), c.expected);
        EXPECT_EQ(updates, std::vector<int>{c.expected});
        EXPECT_EQ(gemSounds, 1);
        driver.Runtime.DestroyImmediate(currency.GetGameObject());
    }
}

TEST_F(CurrencyManagerTest, AddingBeforeTheFirstStartKeepsTheStoredBalance) {
    Prefs().SetInt("currentBalance", 70);
    CurrencyManager& currency = *CurrencyManager::Instance();
    // Gems arrive before the first frame, and the start that follows must not load 70 over the 75.
    currency.AddGems(5);
    driver.Step();
    EXPECT_EQ(currency.GetCurrentGemsBalance(), 75);
}

TEST_F(CurrencyManagerTest, DeductGemsOnlyWhenTheBalanceCovers) {
    Prefs().SetInt("currentBalance", 50);
    CurrencyManager& currency = *CurrencyManager::Instance();

    // 51 is one more than the balance; the exact 50 is accepted further down.
    EXPECT_FALSE(currency.DeductGems(51));
    EXPECT_FALSE(currency.DeductGems(-10)) << "a negative deduction would add gems";
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(currency.GetCurrentGemsBalance(), 50);

    EXPECT_TRUE(currency.DeductGems(50));
    EXPECT_EQ(currency.GetCurrentGemsBalance(), 0);
    EXPECT_EQ(StoredPrefs().GetInt("currentBalance", -1), 0);
    EXPECT_EQ(updates, std::vector<int>{0});
    EXPECT_EQ(gemSounds, 0);
}

} // namespace
} // namespace profile_tests
