/*
 * Offers a jump to a later journey level and carries it out once paid. TryShow reads a remote JSON
 * text through Parse, checks the player's level against it, and keeps its own copy of the shop
 * item. OnBuy sells that copy, so it does nothing but log an error until an offer has been found.
 * After a successful purchase the callback writes the new level to the player's record, clears the
 * tracked progress, and loads gameplay again.
 */
#include "shop/sales/UIButtonJumpLevels.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/RemoteNumbers.h"
#include "play/progress/GameProgressTracker.h"
#include "services/AnalyticController.h"
#include "shell/audio/UIFeedback.h"
#include "shell/navigation/NavigationController.h"
#include "shop/PurchaseHandler.h"
#include "shop/ui/ShopTexts.h"

#include <limits>
#include <optional>

namespace {

// Journey levels are whole numbers from 1; the end of the range is one past its last level.
constexpr int64_t MaxLevel = std::numeric_limits<int32_t>::max() - 1;

// One line per malformed text, not one per level shown.
void LogOnce(const std::string& text, const std::string& why) {
    // Remembers just the latest text: the same one repeated stays silent, while two alternating
    // texts would log each time.
    static std::string lastLogged;
    if (lastLogged == text) return;
    lastLogged = text;
    engine::Log::Error("[UIButtonJumpLevels] TryShow: " + why);
}

} // namespace

void UIButtonJumpLevels::SetShown(bool shown) { GetGameObject().SetActive(shown); }

// A wrong type or an out-of-range number rejects the whole text, while a missing key leaves its
// fields at 0, which TryShow treats as no offer.
std::optional<UIButtonJumpLevels::Config> UIButtonJumpLevels::Parse(const std::string& text) {
    engine::JsonRead read = engine::ReadBoundedJson(text);
    if (!read) {
        LogOnce(text, read.Error);
        return std::nullopt;
    }
    const nlohmann::json& root = *read.Value;
    if (!root.is_object()) {
        LogOnce(text, std::string("expected an object, got ") + root.type_name());
        return std::nullopt;
    }
    Config config;
    if (auto stays = root.find("levels_offer_stays"); stays != root.end()) {
        if (!stays->is_string()) {
            LogOnce(text, "levels_offer_stays: expected text like \"5-10\"");
            return std::nullopt;
        }
        const std::string range = stays->get<std::string>();
        const size_t dash = range.find('-');
        // Needs exactly one dash. "5" or "1-2-3" is not rejected but leaves both bounds at 0.
        if (dash != std::string::npos && range.find('-', dash + 1) == std::string::npos) {
            auto first = RemoteNumbers::FromText(std::string_view(range).substr(0, dash), 1, MaxLevel);
            auto last = RemoteNumbers::FromText(std::string_view(range).substr(dash + 1), 1, MaxLevel);
            if (!first || !last) {
                LogOnce(text, "levels_offer_stays: \"" + range + "\" is not two journey levels");
                return std::nullopt;
            }
            config.LevelShow = static_cast<int>(*first);
            // The end is exclusive: "5-10" gives 5 and 11, so level 10 still qualifies and 11 does
            // not. MaxLevel is one below the int32 limit, so this addition cannot overflow.
            config.LevelHide = static_cast<int>(*last) + 1;
        }
    }
    if (auto jump = root.find("levels_jump_offered"); jump != root.end()) {
        auto level = RemoteNumbers::ToInt32(*jump, 1, static_cast<int32_t>(MaxLevel));
        if (!level) {
            LogOnce(text, "levels_jump_offered: expected a journey level, got " + jump->dump());
            return std::nullopt;
        }
        config.JumpLevels = *level;
    }
    return config;
}

void UIButtonJumpLevels::TryShow() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    if (record.TrackingData.GetShopItemBoughtTimes(ShopItemId) > 0) {
        SetShown(false);
        return;
    }
    if (_jumpLevels > 0 && shopItem) {
        SetShown(true);
        return;
    }
    const GameConfigController* remote = GameConfigController::HasInstance() ? GameConfigController::Instance() : nullptr;
    if (remote == nullptr || remote->JumpLevelsIapConfig.empty()) return;
    const std::optional<Config> config = Parse(remote->JumpLevelsIapConfig);
    if (!config) return;
    _levelShow = config->LevelShow;
    _levelHide = config->LevelHide;
    _jumpLevels = config->JumpLevels;
    const int level = record.SecuredData.JourneyLevel;
    // With "5-10" and a target of 20, levels 5 to 10 pass. With a target of 8, level 9 is refused
    // although it lies in the range, since the jump would lead backwards.
    if (level < _levelShow || level >= _levelHide || _jumpLevels <= 0 || level >= _jumpLevels) return;
    if (engine::Text* text = txtLevel.Get()) text->SetText(ShopTexts::Format("txtJumpLevels_Level", LevelFormat, std::to_string(_jumpLevels)));
    Design::DesignData* design = Design::DesignData::Instance();
    const Design::ShopItem* item = design != nullptr ? design->GetShopItemById(ShopItemId) : nullptr;
    // A copy, so the offer does not depend on the design data staying loaded.
    shopItem = item != nullptr ? std::make_shared<Design::ShopItem>(*item) : nullptr;
    if (shopItem) SetShown(true);
}

void UIButtonJumpLevels::OnBuy() {
    if (!shopItem) {
        engine::Log::Error("ShopItem not found");
        return;
    }
    const int level = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    // Checked again at the tap, as the level may have moved since the button was shown.
    if (level >= _jumpLevels) {
        engine::Log::Error("Player already reached level " + std::to_string(_jumpLevels));
        return;
    }
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapBuyIap(ShopItemId, level);
    engine::Weak<UIButtonJumpLevels> self = this;
    const int target = _jumpLevels;
    PurchaseHandler::PurchaseItem(*shopItem, PurchasePlace, nullptr, [self, target](bool bought) {
        if (!bought) return;
        // Only the hiding needs the button; the paid jump goes ahead even if it is gone, to the
        // target captured at the tap.
        if (UIButtonJumpLevels* button = self.Get()) button->SetShown(false);
        TilvaroUserData& record = TilvaroUserData::Instance();
        record.SecuredData.JourneyLevel = target;
        // Saving comes before loading, so that the new level is the one on record when gameplay
        // starts.
        record.Save();
        if (GameProgressTracker* tracker = GameProgressTracker::Active()) tracker->ClearProgressData();
        if (NavigationController* navigation = NavigationController::Instance()) navigation->LoadGameplayLevelBase(nullptr, true);
    });
}
