#pragma once

#include "UserDataTestSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "foundation/userdata/SubscriptionRewardHooks.h"
#include "foundation/utils/EnumText.h"

#include <memory>
#include <string>
#include <vector>

// Records what reaches the LiveOps player state, one line per call.
class RecordingMirror final : public IPlayerStateMirror {
public:
    void UpdateBoosterValue(SkillButtonID id, int32_t amount) override {
        Calls.push_back(EnumText::Name(id) + "=" + std::to_string(amount));
    }
    void SetSkipAdTickets(int32_t amount) override { Calls.push_back("SkipAdTickets=" + std::to_string(amount)); }
    void SetNoAds(bool noAds) override { Calls.push_back(std::string("NoAds=") + (noAds ? "true" : "false")); }

    std::vector<std::string> Calls;
};

// The player-record fixture plus a recording mirror, a recording listener of
// resource changes, and on request trusted time and the hearts refill rule.
class RecordOpsTest : public UserDataTest {
protected:
    RecordOpsTest() {
        PlayerStateMirror::Install(mirror);
        UserDataHelper::OnResourcesItemChanged.Add([this](Design::ItemId id, int32_t amount) {
            Heard.push_back(EnumText::Name(id) + "=" + std::to_string(amount));
        });
    }
    ~RecordOpsTest() override {
        SubscriptionRewardHooks::Reset();
        UserDataHelper::OnResourcesItemChanged.Clear();
        PlayerStateMirror::Reset();
    }

    // Trusted time at 2024-01-01 00:00, told to the clock directly (no network).
    void TrustTime() {
        TrustedTimeSettings offline;
        offline.StartupUrl = "";
        engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject("TrustedTime");
        UnbiasedTimeByHttp& clock = object.AddComponent<UnbiasedTimeByHttp>(offline);
        ASSERT_TRUE(clock.UpdateDateTime("Mon, 01 Jan 2024 00:00:00 GMT"));
        ASSERT_TRUE(DateTimeManager::IsUpToDate());
    }
    // Design data whose only refill rule is hearts: 1 every 1800 s up to 5.
    void HeartRule() {
        engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject("DesignData");
        Design::DesignData& design = object.AddComponent<Design::DesignData>();
        design.RestorableItems = std::make_unique<Design::DataHolder::RestorableItems>(
            std::vector<Design::Structures::RestorableItem>{{Design::ItemId::Heart, 1800, 1, 5}});
    }

    // A date text `seconds` away from trusted now.
    static std::string FromNow(int64_t seconds) { return TimeUtils::ToTicksAsString(DateTimeManager::Now().AddSeconds(seconds)); }

    std::vector<std::string> Mirrored() const { return mirror->Calls; }
    void ForgetCalls() {
        mirror->Calls.clear();
        Heard.clear();
    }

    std::vector<std::string> Heard;

private:
    std::shared_ptr<RecordingMirror> mirror = std::make_shared<RecordingMirror>();
};
