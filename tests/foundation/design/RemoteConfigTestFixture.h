/*
 * Base for the remote configuration tests: it prepares an isolated player record, a holder of
 * remote texts and a design data component, and removes the static state again at the end. A test
 * writes a text into the holder, usually through ApplyOnly, and then reads the result from the
 * design data or the secured record.
 */
#pragma once

#include "foundation/FoundationTestScene.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/DesignData.h"
#include "foundation/design/LiveOpsShopHooks.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "support/TempFolder.h"

#include <string>

namespace foundation_tests {

// The design data with the shipped catalogue, a remote-configuration holder
// whose texts the test sets, and a fresh player record in a folder of its own.
class RemoteConfigFixture : public SceneFixture {
protected:
    using Text = std::string GameConfigController::*;

    // The data folder and preferences are pointed at the temporary folder before the record is
    // reset, so that a record created from then on belongs to this test.
    RemoteConfigFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        ResetRecord();
        holder = &Create("GameConfig").AddComponent<GameConfigController>();
        // An empty text leaves its block alone, so a test starts with nothing to apply.
        for (Text text : Texts()) holder->*text = "";
        design = &Create("Design").AddComponent<Design::DesignData>();
    }
    // This body runs before the members are destroyed, so the temporary folder still exists while
    // the preferences are cleared.
    ~RemoteConfigFixture() override {
        ResetRecord();
        Design::LiveOpsShopHooks::Reset();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    static void ResetRecord() {
        TilvaroUserData::ResetInstanceForTests();
        PlayerStateMirror::Reset();
        UserDataHelper::OnResourcesItemChanged.Clear();
    }

    // The nine texts the design data reads.
    static std::vector<Text> Texts() {
        // ApplyOnly blanks the texts listed here. One left out would keep its value and be applied
        // again in later calls.
        return {&GameConfigController::CouponPresentConfigs,     &GameConfigController::StarterPackConfig,
                &GameConfigController::OfferPopupConfig,         &GameConfigController::JourneyScoreSystemConfig,
                &GameConfigController::GameplayFeedbackSystemConfig, &GameConfigController::BlockColorConfig,
                &GameConfigController::IntersAdShowAt,           &GameConfigController::BoosterConfig,
                &GameConfigController::BoostersInUse};
    }

    // Applies with only this text set.
    void ApplyOnly(Text text, const std::string& value) {
        // Blanks the texts but not the design records: results of an earlier apply stay, so table
        // tests restore those records for each row.
        for (Text other : Texts()) holder->*other = "";
        holder->*text = value;
        design->ApplyRemoteConfig();
    }

    static ::SecuredData& Secured() { return TilvaroUserData::Instance().SecuredData; }

    testing_support::TempFolder folder;
    GameConfigController* holder = nullptr;
    Design::DesignData* design = nullptr;
};

} // namespace foundation_tests
