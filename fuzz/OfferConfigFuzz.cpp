// The partner offers' remote values ("MistplayConfigV2", "VybsConfig",
// "FluentConfig", "AlmediaConfig"), each read by its integration as a
// successful fetch hands it over.
//  - Every number taken is a whole number in its range (no float-to-int
//    conversion out of range), and a reward is never zero or negative.
//  - A value that cannot be read keeps what was taken before it.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RemoteDocument.h"
#include "offers/AlmediaIntegration.h"
#include "offers/FluentIntegration.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/VybsIntegration.h"

#include <string>

namespace {

void CheckPartner(const AffiliateLinkIntegration<>::Config& config, const char* name) {
    const std::string who(name);
    fuzz::Check(config.RewardAmount > 0, who + ": a reward that takes or gives nothing was taken");
    fuzz::Check(config.ActiveLevel >= 0 && config.AutoReactiveAfterXLevels >= 0 && config.MaxAutoReactivateInSession >= 0,
                who + ": a count below zero was taken");
    fuzz::Check(config.MinTimeSpentOnLinkToReward >= 0 && config.MinTimeSpentOnLinkToReward <= 24 * 60 * 60,
                who + ": a waiting time out of range was taken");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    // Made and destroyed per input: destroyed at exit it would reach for services already gone.
    fuzz::RemoteScene& remote = fuzz::RemoteScene::Get();
    engine::GameObject& holder = remote.Scene->CreateObject("Mistplay");
    auto* meter = &holder.AddComponent<MisplayHexIntegration>();
    const std::string_view text = fuzz::Text(data, size);

    meter->ApplyRemoteConfig(text);
    const MisplayHexIntegration::Config& config = meter->GetConfig();
    fuzz::Check(config.BoostersRewardAmount >= 0, "the loyalty reward went below zero");
    fuzz::Check(config.ActiveLevel >= 0 && config.MistplayPresentationAtLevel >= 0 && config.RepresentAfterXLevels >= 0 &&
                    config.MaxRepresentationCountPerSession >= 0,
                "a loyalty-meter count below zero was taken");
    fuzz::Check(config.LostFocusSecondsToReward >= 0 && config.LostFocusSecondsToReward <= 24 * 60 * 60,
                "a loyalty-meter waiting time out of range was taken");

    VybsIntegration::Instance().ApplyRemoteConfig(text);
    CheckPartner(VybsIntegration::Instance().GetConfig(), "Vybs");
    FluentIntegration::Instance().ApplyRemoteConfig(text);
    CheckPartner(FluentIntegration::Instance().GetConfig(), "Fluent");
    AlmediaIntegration::Instance().ApplyRemoteConfig(text);
    CheckPartner(AlmediaIntegration::Instance().GetConfig(), "Almedia");
    remote.Driver.Runtime.DestroyImmediate(holder);
    return 0;
}
