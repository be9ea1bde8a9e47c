// The stored campaigns, stored_fiam_campaigns.json in the data folder, as the
// campaign manager reads them at start.
//  - Reading never faults; whatever parses keeps its well-formed campaigns.
//  - What is kept is written back and read again unchanged, and in order.
//  - No kept campaign carries a duration out of range or an action the game does not know.
#include "engine/core/BoundedJson.h"
#include "fuzz/support/FuzzSupport.h"
#include "services/fiam/FIAMCampaignStore.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const engine::JsonRead read = engine::ReadBoundedJson(fuzz::Text(data, size), {FIAMCampaignStore::MaxFileBytes, 16});
    if (!read) return 0;
    const std::vector<ImageOnlyPopupData> campaigns = FIAMCampaignStore::Read(*read.Value);
    for (const ImageOnlyPopupData& campaign : campaigns) {
        if (auto hours = campaign.Metadata.CampaignDurationInHours)
            fuzz::Check(*hours >= 0 && *hours <= FIAMCampaignStore::MaxDurationHours, "a duration out of range was kept");
        for (const auto* button : {&campaign.OkButton, &campaign.CloseButton})
            if (*button)
                fuzz::Check(PopupButton::ActionFromValue(static_cast<int64_t>((*button)->ActionType)).has_value(),
                            "an unknown action was kept");
    }
    const std::string written = FIAMCampaignStore::Write(campaigns);
    const engine::JsonRead again = engine::ReadBoundedJson(written, {FIAMCampaignStore::MaxFileBytes * 8, 16});
    fuzz::Check(static_cast<bool>(again), "the store cannot read what it wrote");
    size_t dropped = 0;
    fuzz::Check(FIAMCampaignStore::Read(*again.Value, &dropped) == campaigns && dropped == 0,
                "the kept campaigns changed through a write and a read");
    return 0;
}
