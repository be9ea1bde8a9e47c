/*
 * Ties one partner to the shared link offer by its settings name, remote prefix and claimed flag.
 */
#include "offers/FluentIntegration.h"

#include "foundation/userdata/TilvaroUserData.h"

void FluentIntegration::Init() { InstallLinkSettings("Fluent"); }

bool FluentIntegration::TryShowPopup() {
    // The claimed test comes first because PassesShowRule counts a showing when it passes.
    if (HasClaimedRewards() || !PassesShowRule()) return false;
    OpenPopup(GetIntegrationId());
    return true;
}

void FluentIntegration::ApplyRemoteConfig(std::string_view remoteText) {
    // True: a remote fluent_full_link that is not empty replaces the built-in template.
    ApplyCommonConfig(remoteText, "fluent_", true, "[FluentIntegration]");
}

bool FluentIntegration::HasClaimedRewards() const { return TilvaroUserData::Instance().AffiliateLinkRewardClaimedData.HasClaimedFluentReward; }

void FluentIntegration::MarkRewardIsClaimed() {
    TilvaroUserData::Instance().AffiliateLinkRewardClaimedData.HasClaimedFluentReward = true;
}
