// The local LiveOps inbox file, and every in-app message in it, as the game
// turns a message into an event's data.
//  - Reading never throws; a message read writes back and reads again the same.
//  - Every reward is a positive amount within the record's bound, whatever the
//    resources and "BoostersPack" bodies say.
//  - Texts of the popup and home-button data carry no markup brackets, and
//    picture addresses are https or loopback http.
#include "fuzz/support/FuzzSupport.h"
#include "liveops/DUIData.h"
#include "liveops/InGameEventUtils.h"
#include "sdk/liveops/InAppMessageJson.h"

#include <string>
#include <vector>

namespace {

void CheckPlain(const std::string& text) { fuzz::Check(text.find_first_of("<>") == std::string::npos, "markup in a text"); }

void CheckUrl(const std::string& url) {
    fuzz::Check(url.empty() || url.rfind("https://", 0) == 0 || url.rfind("http://127.", 0) == 0 ||
                    url.rfind("http://localhost", 0) == 0 || url.rfind("http://[::1]", 0) == 0,
                "a picture address that is neither https nor loopback");
}

void CheckRewards(const std::vector<Design::Item>& items) {
    for (const auto& item : items) fuzz::Check(item.Amount > 0, "a reward that is not positive");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    std::vector<std::string> errors;
    const std::vector<sdk::InAppMessage> messages = sdk::InAppMessageJson::ReadDocument(fuzz::Text(data, size), errors);
    fuzz::Check(messages.size() <= sdk::InAppMessageJson::MaxMessages, "too many messages");
    for (const auto& message : messages) {
        std::string error;
        auto again = sdk::InAppMessageJson::Read(sdk::InAppMessageJson::Write(message), error);
        fuzz::Check(again.has_value(), "a written message does not read back");
        fuzz::Check(sdk::InAppMessageJson::Write(*again) == sdk::InAppMessageJson::Write(message),
                    "a written message reads back differently");

        CheckRewards(InGameEvents::InGameEventUtils::GetAllItemRewards(message));
        const auto button = InGameEvents::InGameEventUtils::CreateEventMenuButtonVisualData(message);
        CheckPlain(button.ButtonText);
        CheckUrl(button.ButtonImageUrl);
        auto popup = std::dynamic_pointer_cast<DUIData>(InGameEvents::InGameEventUtils::CreateDynamicUIGroupData(message));
        if (!popup) continue;
        CheckRewards(popup->Rewards);
        CheckPlain(popup->InAppName);
        for (const auto& [id, text] : popup->CustomTexts) CheckPlain(text.Text());
        for (const auto& [id, badge] : popup->CustomBadges) {
            CheckPlain(badge.Text());
            CheckUrl(badge.BgImgUrl);
        }
        for (const auto& [id, image] : popup->CustomImages) CheckUrl(image.ImageUrl());
        for (const auto& [id, b] : popup->CustomButtons) CheckPlain(b.ButtonText());
    }
    return 0;
}
