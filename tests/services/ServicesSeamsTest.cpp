/*
 * Calls the hooks that lower layers use to reach the services, then checks the Crashlytics
 * messages, the Firebase events or the player record for the effect. The test class installs the
 * hooks in its constructor and removes them in its destructor, so each test begins with them in
 * place. The record test resets the record operations first, to see what the calls do without an
 * override.
 */
#include "SeamsTestFixture.h"

#include "foundation/ItemId.h"
#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/profile/ProfileHooks.h"
#include "services/ServicesSeams.h"
#include "shell/localization/LanguageChangeAnalytics.h"

namespace seams_tests {
namespace {

// The hooks the services install into the record, remote configuration,
// profile and shell, and the record operations the services fall back on.
class ServicesSeamsTest : public SeamsFixture {
protected:
    ServicesSeamsTest() { ServicesSeams::Install(); }
    ~ServicesSeamsTest() override { ServicesSeams::Uninstall(); }
};

TEST_F(ServicesSeamsTest, BreadcrumbsFromBelowReachCrashlytics) {
    EXPECT_FALSE(RemoteConfigHooks::CallIsFirebaseReady());
    FirebaseManager::IsFirebaseReady = true;
    // The hook reads the flag on each call, so setting it after the install is enough.
    EXPECT_TRUE(RemoteConfigHooks::CallIsFirebaseReady());
    CrashBreadcrumbs::Write("hide_ui: UINotifyPopup");
    EXPECT_EQ(crashlytics->Messages(), std::vector<std::string>{"[Crashlytics] hide_ui: UINotifyPopup"});
}

TEST_F(ServicesSeamsTest, SettingsAndLanguageAnalyticsGoThroughTheController) {
    FirebaseManager::IsFirebaseReady = true;
    Corvend::ProfileHooks::CallOnSettingSound(false);
    Corvend::LanguageChangeAnalytics::CallOnChangeLanguage("Spanish");
    RemoteConfigHooks::CallLogEvent("remote_config_fetch_complete", {{"fetch_status", std::string("Success")}});
    const std::vector<std::string> events = FirebaseEvents();
    // One event for each call above, in call order, so index 2 is the remote configuration event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], "remote_config_fetch_complete");
}

TEST_F(ServicesSeamsTest, RecordOperationsWithoutAnOverrideChangeTheRecord) {
    PlayerRecordOperations::Reset();
    SecuredData& owned = TilvaroUserData::Instance().SecuredData;
    const int32_t coins = owned.GetCoin();
    PlayerRecordOperations::CallAddItem({Design::ItemId::Coin, 10}, 0.25f);
    // 10 coins with a quarter more make 12.5, and the record gains 12: the half coin is dropped.
    EXPECT_EQ(owned.GetCoin(), coins + 12);
    EXPECT_FALSE(PlayerRecordOperations::CallIsNoAdsActivated());
    PlayerRecordOperations::CallAddItem({Design::ItemId::NoAds, 1}, 0);
    EXPECT_TRUE(PlayerRecordOperations::CallIsNoAdsActivated());
    EXPECT_EQ(PlayerRecordOperations::CallGetUserBalanceForAnalytics().front().first, "skip_ad_ticket");
}

} // namespace
} // namespace seams_tests
