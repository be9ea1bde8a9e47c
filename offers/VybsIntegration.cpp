/*
 * Fills in the Vybs-specific parts of the shared link offer, with the claimed flag kept in the
 * player's user data.
 */
#include "offers/VybsIntegration.h"

#include "foundation/userdata/TilvaroUserData.h"

void VybsIntegration::Init() { InstallLinkSettings("Vybs"); }

bool VybsIntegration::TryShowPopup() {
    // A claimed reward rules the popup out before the show rule is even asked.
    if (HasClaimedRewards() || !PassesShowRule()) return false;
    OpenPopup(GetIntegrationId());
    return true;
}

void VybsIntegration::ApplyRemoteConfig(std::string_view remoteText) {
    ApplyCommonConfig(remoteText, "vybs_", true, "[VybsIntegration]");
}

bool VybsIntegration::HasClaimedRewards() const { return TilvaroUserData::Instance().AffiliateLinkRewardClaimedData.HasClaimedVybsReward; }

void VybsIntegration::MarkRewardIsClaimed() {
    TilvaroUserData::Instance().AffiliateLinkRewardClaimedData.HasClaimedVybsReward = true;
}
