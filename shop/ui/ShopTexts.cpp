/*
 * Looks up the shop's English texts in the language table of the live LocalizationManager. Get is
 * the base step: the other methods work out a key from a notice, a shop item's id or a reward, and
 * pass the English along as the fallback. No result is cached here, so each call asks the manager
 * again. Bind also leaves a LocalizedText component on the text's object.
 */
#include "shop/ui/ShopTexts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/ItemIdUtils.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizedText.h"
#include "shop/PurchaseHandler.h"
#include "shop/fiam/FIAMPopupHandler.h"

#include <array>
#include <utility>

namespace {

// Notices are matched by their whole English text, so an entry works only while its wording equals
// what the flow sends.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> NoticeKeys{{
    {PurchaseHandler::PurchaseSuccessful, "txtPurchaseSuccessful"},
    {PurchaseHandler::SubscriptionActivated, "txtSubscriptionActivated"},
    {PurchaseHandler::SubscriptionRewardsAdded, "txtSubscriptionRewardsAdded"},
    {PurchaseHandler::PurchaseNotSaved, "txtPurchaseNotSaved"},
    {"Product not available now. Please try again after a few seconds.", "txtProductNotAvailable"},
    {FIAMPopupHandler::TimeNotReady, "txtFiamTimeNotReady"},
    {FIAMPopupHandler::ProductNotFetched, "txtFiamProductNotFetched"},
    {"", ""},
}};

const Corvend::LocalizationManager* Manager() {
    auto found = SceneObjects::FindLive<Corvend::LocalizationManager>();
    return found.empty() ? nullptr : found.front();
}

} // namespace

std::string ShopTexts::Get(std::string_view key, const std::string& english) {
    const Corvend::LocalizationManager* manager = Manager();
    if (manager == nullptr || !manager->HasTextWithTag(key)) return english;
    std::string text = manager->GetTextWithTag(key);
    // An entry that exists but is empty also falls back to the English.
    return text.empty() ? english : text;
}

std::string ShopTexts::Format(std::string_view key, const std::string& english, const std::string& value) {
    std::string format = Get(key, english);
    // Only the first placeholder is replaced; 3 is the length of "{0}". A text without one is
    // returned as it is and the value is dropped.
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

std::string ShopTexts::Notice(const std::string& english) {
    for (const auto& [text, key] : NoticeKeys)
        if (!text.empty() && english == text) return Get(key, english);
    const std::string_view prefix = PurchaseHandler::PurchaseFailedPrefix;
    if (english.starts_with(prefix)) {
        // What follows the prefix becomes the value. With no translation, the fallback pattern
        // puts prefix and value together again, giving back the original sentence.
        return Format("txtPurchaseFailed", std::string(prefix) + "{0}", english.substr(prefix.size()));
    }
    return english;
}

Design::ShopItem ShopTexts::Localized(const Design::ShopItem& item) {
    // Works on a copy, so the caller's item keeps the English that later calls need as their
    // fallback.
    Design::ShopItem copy = item;
    const std::string key = "txtShopItem_" + item.Id;
    copy.Title = Get(key, item.Title);
    for (size_t i = 0; i < copy.Descriptions.size(); ++i)
        copy.Descriptions[i] = Get(key + "_" + std::to_string(i + 1), copy.Descriptions[i]);
    return copy;
}

std::string ShopTexts::ItemName(Design::ItemId id) {
    const std::string english = Design::ItemIdUtils::GetItemName(id);
    switch (id) {
    case Design::ItemId::BoosterUndo: return Get("txtBoosterUndo", english);
    case Design::ItemId::BoosterReroll: return Get("txtBoosterReroll", english);
    case Design::ItemId::BoosterRotate: return Get("txtBoosterRotate", english);
    case Design::ItemId::BoosterBreak: return Get("txtBoosterHammer", english);
    case Design::ItemId::BoosterShake: return Get("txtBoosterShake", english);
    default: break;
    }
    return Get("txtItem_" + Design::ItemIdUtils::GetAnalyticsId(id), english);
}

void ShopTexts::Bind(engine::Text& text, const std::string& key) {
    // The text already on the label serves as the English fallback, so it must be set before Bind
    // is called.
    text.SetText(Get(key, text.GetText()));
    text.GetGameObject().AddComponent<Corvend::LocalizedText>(key);
}
