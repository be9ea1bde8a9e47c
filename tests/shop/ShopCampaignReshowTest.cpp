/*
 * Checks when a stored campaign popup returns on the home screen, judged by the number of games
 * played. Receive delivers a campaign and closes its first showing, and HomeAt then sets the
 * count, runs the scheduler and reports whether a popup came up. The popup and the scheduler are
 * shared between tests, so both are reset before and after each one. The fake plugin must be
 * installed before the manager is initialised.
 */
#include "services/SeamsTestFixture.h"

#include "engine/platform/SaveWriter.h"
#include "sdk/messaging/FakeInAppMessaging.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/FIAMPopup.h"
#include "services/fiam/FIAMPopupUI.h"
#include "shop/EventPopupManager.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

// The home screen's re-show of stored campaigns by their interval of games.
class ShopCampaignReshowTest : public seams_tests::SeamsFixture {
protected:
    ShopCampaignReshowTest() {
        sdk::SdkRegistry::Install(plugin);
        FIAMPopup::ResetForTests();
        EventPopupManager::ResetInstance();
        engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Immediate);
        FIAMManager& manager = Create("FIAMManager").AddComponent<FIAMManager>();
        manager.Initialize();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The store's loading finishes through work queued for the main thread, so the loop has to
        // drain that queue itself. The ten seconds keep a store that never loads from hanging the
        // run.
        while (!manager.IsStoreLoaded() && std::chrono::steady_clock::now() < deadline) {
            engine::MainThread::Drain();
            std::this_thread::yield();
        }
        // As in the game: the remote values reach the scheduler at start, after the manager exists.
        EventPopupManager::Instance();
    }
    ~ShopCampaignReshowTest() override {
        EventPopupManager::ResetInstance();
        FIAMPopup::ResetForTests();
    }
    void Receive(const std::string& name, const std::string& custom) {
        plugin->Deliver(nlohmann::json{{"Type", "ImageOnly"}, {"CustomData__CampaignName", name},
                                       {"CustomData__CustomParams", custom}}
                            .dump());
        // Closes the popup that the delivery opened. Left open, it would block the re-show and
        // make HomeAt report true.
        if (FIAMPopupUI* view = FIAMPopup::View()) view->Dismiss();
    }
    // The home screen starting after `games` finished games: whether a campaign came back.
    bool HomeAt(int games) {
        EventPopupManager& events = EventPopupManager::Instance();
        // The count is set directly, so a test can repeat or skip counts without playing games.
        events.gamePlayedCount = games;
        events.CheckAndShowEventPopups();
        const bool shown = FIAMPopup::IsDisplaying();
        // Closed again, so that the next call reports only its own popup.
        if (FIAMPopupUI* view = FIAMPopup::View()) view->Dismiss();
        return shown;
    }

    std::shared_ptr<sdk::FakeInAppMessaging> plugin = std::make_shared<sdk::FakeInAppMessaging>();
};

// Home screens at counts 1 to 7 bring the campaign back at 3 and 6. The three games start again
// from each return.
TEST_F(ShopCampaignReshowTest, ACampaignComesBackEveryIntervalOfGamesCountedFromWhenItArrived) {
    EventPopupManager::Instance().gamePlayedCount = 1;
    Receive("Every3", "RepresentAfterXLevels:3");
    std::vector<bool> shown;
    for (int games = 1; games <= 7; ++games) shown.push_back(HomeAt(games));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true, false}));
}

// For the counts 0, 0, 1, 1, 2 the popup returns at the first 1 and at the 2. A repeated count
// brings nothing, even with a zero interval.
TEST_F(ShopCampaignReshowTest, AZeroIntervalComesBackAtEveryNewCountAndOthersNever) {
    Receive("NoReshow", "");
    Receive("Always", "RepresentAfterXLevels:0");
    std::vector<bool> shown;
    for (int games : {0, 0, 1, 1, 2}) shown.push_back(HomeAt(games));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true}));
    // A campaign without an interval still has its entry in the table, so an entry alone does not
    // mean that it will return.
    EXPECT_EQ(EventPopupManager::Instance().FiamPopupLastGameplayCountShown().count("NoReshow"), 1u);
}

TEST_F(ShopCampaignReshowTest, NoCampaignComesBackOverAnOpenPopup) {
    EventPopupManager::Instance().gamePlayedCount = 0;
    Receive("Always", "RepresentAfterXLevels:0");
    Receive("Other", "");
    FIAMPopup::Show(FIAMManager::Instance()->LoadCampaigns().back());
    // A new count makes "Always" due, so the open popup is the only thing holding it back.
    EventPopupManager::Instance().gamePlayedCount = 1;
    EventPopupManager::Instance().CheckAndRepresentFIAMMessagePopup();
    // The stored count still being 0 shows that the blocked try was not noted as a showing, so the
    // campaign stays due.
    EXPECT_EQ(EventPopupManager::Instance().FiamPopupLastGameplayCountShown().at("Always"), 0);
}

} // namespace
