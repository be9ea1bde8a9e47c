/*
 * Ties one partner to the shared link offer by its settings name, remote prefix and claimed flag.
 */
#include "offers/AlmediaIntegration.h"

#include "foundation/userdata/TilvaroUserData.h"

void AlmediaIntegration::Init() { InstallLinkSettings("Almedia"); }

bool AlmediaIntegration::TryShowPopup() {
    // The claimed test comes first because PassesShowRule counts a showing when it passes.
    if (HasClaimedRewards() || !PassesShowRule()) return false;
    OpenPopup(GetIntegrationId());
    return true;
}

void AlmediaIntegration::ApplyRemoteConfig(std::string_view remoteText) {
    // False: a remote full_link is not read.
    ApplyCommonConfig(remoteText, "almedia_", false, "[AlmediaIntegration]");
}

bool AlmediaIntegration::HasClaimedRewards() const { return TilvaroUserData::Instance().AlmediaData.HasClaimedReward; }

void AlmediaIntegration::MarkRewardIsClaimed() {
    TilvaroUserData::Instance().AlmediaData.HasClaimedReward = true;
}
