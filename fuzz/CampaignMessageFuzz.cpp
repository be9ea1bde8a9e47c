// One in-app message as the plug-in hands it to the game (a flat JSON object
// of strings), read and parsed as the campaign manager does.
//  - Reading never faults; anything but an object of strings is refused with a reason.
//  - A parsed image-only campaign always has its OK button, survives the
//    store's file format unchanged, and names its cached picture safely.
//  - A button's action is one the game knows, and its parameter is the text after the first ":".
#include "engine/core/BoundedJson.h"
#include "fuzz/support/FuzzSupport.h"
#include "services/fiam/FIAMCampaignStore.h"
#include "services/fiam/FIAMManager.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    std::optional<FIAMManager::Message> message = FIAMManager::ReadMessage(text, error);
    if (!message) {
        fuzz::Check(!error.empty(), "a refused message gave no reason");
        return 0;
    }
    const DateTime now = DateTime::FromParts(2026, 12, 28, 8, 15, 3);
    const ModalPopupData modal = FIAMManager::ParseModalMessage(*message);
    if (modal.CloseButton) fuzz::Check(modal.CloseButton->Text == "Close", "a Close button lost its label");
    const ImageOnlyPopupData campaign = FIAMManager::ParseImageOnlyMessage(*message, now);
    fuzz::Check(campaign.OkButton.has_value(), "an image-only campaign has no OK button");
    if (auto raw = FIAMManager::Get(*message, "CustomData__OkAction"); raw && campaign.OkButton->ActionType != PopupButtonActionType::None) {
        const size_t colon = raw->find(':');
        fuzz::Check(campaign.OkButton->ActionParam == (colon == std::string::npos ? std::nullopt : std::optional(raw->substr(colon + 1))),
                    "the OK parameter is not the text after the first colon");
    }
    if (auto hours = campaign.Metadata.CampaignDurationInHours)
        fuzz::Check(*hours >= 0 && *hours <= FIAMCampaignStore::MaxDurationHours, "a duration out of range was kept");

    const std::string stored = FIAMCampaignStore::Write({campaign});
    const engine::JsonRead read = engine::ReadBoundedJson(stored, {FIAMCampaignStore::MaxFileBytes * 4, 16});
    fuzz::Check(static_cast<bool>(read), "the store cannot read what it wrote");
    size_t dropped = 0;
    const std::vector<ImageOnlyPopupData> back = FIAMCampaignStore::Read(*read.Value, &dropped);
    fuzz::Check(dropped == 0 && back.size() == 1 && back.front() == campaign, "a campaign changed through the store");

    const std::string name = FIAMManager::MakeSafeFileName(campaign.Metadata.CampaignName);
    fuzz::Check(!name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
                    name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
                    name.size() <= FIAMManager::MaxSafeNameLength,
                "an unsafe file name was made");
    fuzz::Check(FIAMManager::MediaFile(name + "_image.png").has_value(), "a safe name does not stay in the media folder");
    return 0;
}
