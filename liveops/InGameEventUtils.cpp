/*
 * Turns a message of the LiveOps service into what the game uses: popup data, home button visuals,
 * item rewards and parsed positions and colours. CreateDynamicUIGroupData picks the builder by
 * template key; the builders collect images, texts, timer, tracking and, through
 * GetAllItemRewards, the rewards. Popups with billing buttons also ask the store for their
 * products and are marked ready only when it answers. Remote numbers are clamped, bounded or
 * refused on the way, so a malformed value costs its own entry rather than the whole popup.
 */
#include "liveops/InGameEventUtils.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/RemoteNumbers.h"
#include "liveops/DUIElementId.h"
#include "liveops/DUIOffersPopupData.h"
#include "liveops/DUIOneCtaTemplateData.h"
#include "liveops/DUIProgressionEventData.h"
#include "liveops/DUITemplateId.h"
#include "liveops/KinoaPlayerAccountService.h"
#include "liveops/MessageContent.h"
#include "shop/IAPManager.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

namespace InGameEvents {
namespace {
constexpr const char* BoostersPack = "BoostersPack";

// A count times an amount, saturated to the 64-bit range; RewardAmount then bounds it.
int64_t Times(int64_t count, int64_t amount) {
    // The builtin returns true on overflow. The signs then decide the end of the range: 2^62 times
    // 4 becomes the maximum, 2^62 times -4 the minimum.
    int64_t product = 0;
    if (!__builtin_mul_overflow(count, amount, &product)) return product;
    return (count < 0) != (amount < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

std::optional<int64_t> CountOf(const nlohmann::json& value) {
    // Text is accepted as a count within the 32-bit range. Fractions, booleans and nested values
    // reach the nullopt below, and so does 2.0, which the JSON library stores as a floating-point
    // number.
    if (value.is_string()) return RemoteNumbers::FromText(value.get<std::string>(), std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max());
    if (value.is_number_integer()) return RemoteNumbers::ToInt32(value);
    return std::nullopt;
}

// A button with only one of the two fields gets no tracking config at all, so TrackingOf is called
// only after this check.
bool HasBothTrackingFields(const sdk::InAppCustomButton& button) {
    return sdk::HasCustomField(button.CustomFields, "firebase_tracking_id") &&
           sdk::HasCustomField(button.CustomFields, "send_firebase_event_frequency");
}

ButtonAnalyticsTrackingConfig TrackingOf(const sdk::InAppCustomButton& button) {
    ButtonAnalyticsTrackingConfig config;
    config.TrackingId = sdk::CustomFieldText(button.CustomFields, "firebase_tracking_id");
    config.Frequency = sdk::CustomFieldText(button.CustomFields, "send_firebase_event_frequency");
    return config;
}

void RegisterProducts(const std::shared_ptr<DUIData>& data, const std::set<sdk::StoreSdk::ProductDefinition>& products) {
    // Cleared before the fetch, so that a success callback that runs at once is not overwritten.
    // Without a store, or when the fetch fails, the flag stays false.
    data->DataIsReady = false;
    // The request must not keep the data alive: if the event is dropped before the store answers,
    // the lock fails and the answer is ignored.
    std::weak_ptr<DUIData> weak = data;
    IAPManager* store = IAPManager::Instance();
    if (store == nullptr) return;
    store->FetchAdditionalProducts(
        products,
        [weak] {
            if (auto alive = weak.lock()) alive->DataIsReady = true;
        },
        [](sdk::StoreSdk::InitializationFailureReason reason, const std::string& message) {
            engine::Log::Error("Failed to fetch additional products: " + std::string(sdk::StoreSdk::NameOf(reason)) +
                               ". Message: " + message);
        });
}

std::shared_ptr<DUIProgressionEventData> CreateProgressionData(const sdk::InAppMessage& message) {
    auto data = std::make_shared<DUIProgressionEventData>(message.Uuid);
    if (!message.CustomTemplate) return data;
    const auto& custom = *message.CustomTemplate;
    // When an id occurs twice, the later image replaces the earlier one.
    for (const auto& image : custom.Images) data->CustomImages.insert_or_assign(image.Id, KinoaDUIImageData(image));
    for (const auto& text : custom.Texts) {
        if (text.Id == "title") data->Title = KinoaDUITextData(text).Text();
        else if (text.Id == "subtitle") data->SubTitle = KinoaDUITextData(text).Text();
    }
    data->EventState = 0;
    // A total of zero or less leaves progress, goal and state at 0; without this test a score of 0
    // out of 0 would count as reached.
    if (message.ProgressionScore && message.ProgressionScore->Total > 0) {
        data->CurrentProgress = InGameEventUtils::ToWhole(message.ProgressionScore->Current);
        data->GoalProgress = InGameEventUtils::ToWhole(message.ProgressionScore->Total);
        // Compares the message's own values, not the truncated ones: 9.5 out of 9.8 is stored as 9
        // of 9, yet the goal is still open.
        if (message.ProgressionScore->Current >= message.ProgressionScore->Total) data->EventState = 1;
    }
    // The timer is taken whether or not it is marked visible, unlike in CreateDUIData.
    if (message.CountdownTimer)
        data->LimitedTime = LimitedTimeData{TimeUtils::ToDateTimeFromUnixTimestamp(message.CountdownTimer->EndTimestamp)};
    data->Rewards = InGameEventUtils::GetAllItemRewards(message);
    for (const auto& button : custom.Buttons)
        if (HasBothTrackingFields(button)) data->AnalyticsTrackingConfigs.Configs.insert_or_assign(button.Id, TrackingOf(button));
    return data;
}
} // namespace

// Joins the rewards of the buttons in message order. Equal items are not merged, so an item
// granted by two buttons appears twice.
std::vector<Design::Item> InGameEventUtils::GetAllItemRewards(const sdk::InAppMessage& message) {
    std::vector<Design::Item> items;
    if (!message.CustomTemplate) return items;
    for (const auto& button : message.CustomTemplate->Buttons) {
        auto rewards = GetItemRewards(button);
        items.insert(items.end(), rewards.begin(), rewards.end());
    }
    return items;
}

// An unknown button id gives an empty list, the same as a button without resources.
std::vector<Design::Item> InGameEventUtils::GetItemRewards(const sdk::InAppMessage& message, const std::string& buttonId) {
    if (!message.CustomTemplate) return {};
    const sdk::InAppCustomButton* button = message.CustomTemplate->FindButton(buttonId);
    return button != nullptr ? GetItemRewards(*button) : std::vector<Design::Item>{};
}

std::vector<Design::Item> InGameEventUtils::GetItemRewards(const sdk::InAppCustomButton& button) {
    std::vector<Design::Item> items;
    for (const auto& resource : button.Resources) {
        auto rewards = GetItemRewards(resource);
        items.insert(items.end(), rewards.begin(), rewards.end());
    }
    return items;
}

// A resource is either a pack, whose JSON body maps item names to counts, or a single item named
// by its key. A refused pack body yields no items, while a bad entry inside a pack is skipped and
// the others are kept.
std::vector<Design::Item> InGameEventUtils::GetItemRewards(const sdk::Resource& resource) {
    std::vector<Design::Item> items;
    if (resource.ResourceKey == BoostersPack) {
        engine::JsonRead body = engine::ReadBoundedJson(resource.Body);
        if (!body) {
            engine::Log::Error("[InGameEventUtils] GetItemRewards: the BoostersPack body is refused: " + body.Error);
            return items;
        }
        if (!body.Value->is_object()) {
            engine::Log::Error("[InGameEventUtils] GetItemRewards: the BoostersPack body is not an object");
            return items;
        }
        for (auto it = body.Value->begin(); it != body.Value->end(); ++it) {
            Design::ItemId id{};
            // An item name this build does not know is skipped without a log line, so a pack may
            // name items that older builds lack.
            if (!EnumText::TryParse(it.key(), id)) continue;
            const std::optional<int64_t> count = CountOf(it.value());
            if (!count) continue;
            // The resource's amount multiplies each entry: a count of 3 in a pack with amount 2
            // asks for 6. RewardAmount has the last word and may refuse the result, which drops
            // the entry.
            if (auto amount = RemoteNumbers::RewardAmount(Times(*count, resource.Amount), "BoostersPack " + it.key()))
                items.push_back({id, *amount});
        }
        return items;
    }
    Design::ItemId id{};
    if (!EnumText::TryParse(resource.ResourceKey, id)) {
        engine::Log::Error("Resource key <<" + resource.ResourceKey + ">> is not supported");
        return items;
    }
    if (auto amount = RemoteNumbers::RewardAmount(resource.Amount, "resource " + resource.ResourceKey))
        items.push_back({id, *amount});
    return items;
}

bool InGameEventUtils::IsInAppMessageOutOfEligibility(const sdk::InAppMessage& message) {
    // A message without a limit is never out of eligibility, and the limit's fields may be read
    // only past this point.
    if (!message.HasEligibilityLimit()) return false;
    // The locally stored debt is taken off the remote count: with an Actual of 3, a debt of 2
    // leaves 1 and the message stays eligible, while a debt of 3 leaves 0 and it is out.
    const int64_t debt = TilvaroUserData::Instance().KinoaInAppMessageDataCache.GetInboxMessageEligibilityDebt(message.Uuid);
    // Saturating: a huge remote Actual minus a debt cannot overflow.
    const int64_t actual = message.Capping->EligibilityLimit->Actual;
    int64_t left = 0;
    // Only the sign matters to the caller. A negative count can overflow only downwards, so it
    // stays out; any other count can overflow only upwards, so 1 is enough to stay eligible.
    if (__builtin_sub_overflow(actual, debt, &left)) left = actual < 0 ? std::numeric_limits<int64_t>::min() : 1;
    return left <= 0;
}

bool InGameEventUtils::NeedShowRewardsDetail(const sdk::InAppMessage& message) {
    if (message.CustomTemplate && DUITemplateId::IsAlwaysShowRewardsDetailTemplate(message.CustomTemplate->TemplateKey))
        return true;
    const sdk::InAppMessageExtraField* field = message.FindExtra("show_rewards_detail");
    // Only the exact text "1" switches the popup on; "true" or a missing field does not.
    return field != nullptr && field->Value == "1";
}

std::string InGameEventUtils::GetUITemplateId(const sdk::InAppMessage& message) {
    return message.CustomTemplate ? message.CustomTemplate->TemplateKey : std::string();
}

// Returns null for an unsupported template, which includes a message without a template, since its
// key is empty. Callers must check the result.
std::shared_ptr<IDynamicUIGroupData> InGameEventUtils::CreateDynamicUIGroupData(const sdk::InAppMessage& message) {
    const std::string key = GetUITemplateId(message);
    if (key == DUITemplateId::ProgressionEvent) return CreateProgressionData(message);
    if (key == DUITemplateId::OffersPopup) {
        auto data = CreateDUIData<DUIOffersPopupData>(message);
        if (message.CustomTemplate) {
            const sdk::InAppMessageExtraField* show = message.FindExtra("show_rewards");
            data->ShowRewards = show != nullptr && show->Value == "1";
            for (const auto& button : message.CustomTemplate->Buttons) {
                // Only this template adds the player's and the message's ids to the button's
                // tracking, so they are set here rather than in TrackingOf.
                if (!HasBothTrackingFields(button)) continue;
                ButtonAnalyticsTrackingConfig config = TrackingOf(button);
                config.Params.Set("kinoa_id", KinoaPlayerAccountService::Instance().ActivePlayerID());
                config.Params.Set("inapp_msg_id", message.Uuid);
                data->AnalyticsTrackingConfigs.Configs.insert_or_assign(button.Id, std::move(config));
            }
        }
        return data;
    }
    if (key == DUITemplateId::OneCtaTemplate) return CreateDUIData<DUIOneCtaTemplateData>(message);
    engine::Log::Error("UI template <<" + key + ">> is not supported");
    return nullptr;
}

// Fills the fields common to the popup data classes; what belongs to one template is added by the
// caller. The result is never null: a message without a template gives data with only its ids,
// name and order.
template <class T>
std::shared_ptr<T> InGameEventUtils::CreateDUIData(const sdk::InAppMessage& message) {
    auto data = std::make_shared<T>();
    data->EventId = message.Uuid;
    data->InAppMessageId = message.MessageId;
    data->InAppName = MessageContent::PlainText(message.Name);
    data->InAppOrder = message.Order;
    // Ready by default. This has to come before RegisterProducts, which takes the flag back until
    // the store answers.
    data->DataIsReady = true;
    if (!message.CustomTemplate) {
        engine::Log::Error("Message data is not supported: " + message.DescribeData());
        return data;
    }
    const auto& custom = *message.CustomTemplate;
    for (const auto& image : custom.Images) data->CustomImages.insert_or_assign(image.Id, KinoaDUIImageData(image));
    for (const auto& text : custom.Texts) {
        // A text goes into exactly one of the two maps, so a badge id is not found among the plain
        // texts.
        if (DUIElementId::IsBadgeId(text.Id)) data->CustomBadges.insert_or_assign(text.Id, KinoaDUIBadgeData(text));
        else data->CustomTexts.insert_or_assign(text.Id, KinoaDUITextData(text));
    }
    // A hidden countdown gives the popup no time limit to show.
    if (message.CountdownTimer && message.CountdownTimer->IsVisible)
        data->LimitedTime = LimitedTimeData{TimeUtils::ToDateTimeFromUnixTimestamp(message.CountdownTimer->EndTimestamp)};
    data->Rewards = GetAllItemRewards(message);
    std::set<sdk::StoreSdk::ProductDefinition> products;
    bool anyBilling = false;
    for (const auto& button : custom.Buttons) {
        KinoaDUIButtonData record(button);
        if (record.ClickActionType == "Billing") {
            anyBilling = true;
            // Empty product ids are left out, and the set keeps equal definitions once when
            // several buttons sell the same product.
            if (!record.StoreProductId().empty()) products.insert({record.StoreProductId(), record.StoreProductType});
            if (!record.StoreDiscountProductId().empty())
                products.insert({record.StoreDiscountProductId(), record.StoreProductType});
        }
        // The record is moved away here, so its product ids have to be read before this line.
        data->CustomButtons.insert_or_assign(button.Id, std::move(record));
    }
    // One request after the loop covers the products of all buttons. A billing button without
    // product ids still leads here with an empty set, so the data then waits for the store too.
    if (anyBilling) RegisterProducts(data, products);
    return data;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A new popup data class used from outside needs its own line.
template std::shared_ptr<DUIOffersPopupData> InGameEventUtils::CreateDUIData<DUIOffersPopupData>(const sdk::InAppMessage&);
template std::shared_ptr<DUIOneCtaTemplateData> InGameEventUtils::CreateDUIData<DUIOneCtaTemplateData>(const sdk::InAppMessage&);
template std::shared_ptr<DUIProgressionEventData> InGameEventUtils::CreateDUIData<DUIProgressionEventData>(const sdk::InAppMessage&);

// Tracking comes from the template's button, picture and text from the lobby icon. The two sources
// are independent, and a missing one leaves its fields empty.
EventMenuButtonVisualData InGameEventUtils::CreateEventMenuButtonVisualData(const sdk::InAppMessage& message) {
    EventMenuButtonVisualData data;
    if (message.CustomTemplate) {
        const sdk::InAppCustomButton* lobby = message.CustomTemplate->FindButton(std::string(DUIElementId::LobbyButton));
        if (lobby != nullptr && HasBothTrackingFields(*lobby)) {
            data.FirebaseTrackingId = sdk::CustomFieldText(lobby->CustomFields, "firebase_tracking_id");
            data.FirebaseTrackingFrequency = sdk::CustomFieldText(lobby->CustomFields, "send_firebase_event_frequency");
        }
    }
    if (message.LobbyIcon) {
        const auto& picture = message.LobbyIcon->Picture;
        // Other picture types are ignored, because the field holds an address to load from;
        // PictureUrl then decides whether the address is accepted.
        if (picture && !picture->Content.empty() && picture->Type == sdk::InAppPicture::ContentType::WebUrl)
            data.ButtonImageUrl = MessageContent::PictureUrl(picture->Content, "lobby icon");
        data.ButtonText = MessageContent::PlainText(message.LobbyIcon->Text);
    }
    return data;
}

// Expects a JSON array of two numbers, each plain or as text: [0.5, "12"] gives (0.5, 12). The
// position is zeroed first and assigned only at the end, so a failure never leaves one coordinate
// set.
bool InGameEventUtils::TryParsePosition(std::string_view text, engine::Vector2& position) {
    position = {};
    engine::JsonRead read = engine::ReadBoundedJson(text);
    if (!read) {
        // An empty text simply means that no position was given, so it fails without a log line.
        if (!text.empty()) engine::Log::Error("Failed to parse button position: " + read.Error);
        return false;
    }
    const nlohmann::json& node = *read.Value;
    if (!node.is_array() || node.size() != 2) return false;
    float parts[2];
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& part = node[i];
        double value = 0;
        if (part.is_number()) value = part.get<double>();
        else if (part.is_string()) {
            const std::string s = part.get<std::string>();
            char* end = nullptr;
            value = std::strtod(s.c_str(), &end);
            // The whole text has to be used up: for "12px" strtod stops at the p, and the position
            // is refused.
            if (s.empty() || end != s.c_str() + s.size()) return false;
        } else return false;
        // Checked before the cast, since converting a double beyond the float range is undefined.
        // It also stops "inf" and "nan", which strtod accepts.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
        parts[i] = static_cast<float>(value);
    }
    position = {parts[0], parts[1]};
    return true;
}

// The colour is white unless parsing succeeds, so a caller may ignore the result and still have a
// usable value.
bool InGameEventUtils::TryParseColor(std::string_view text, engine::Color& color) {
    color = engine::Color(1, 1, 1, 1);
    std::string hex(text);
    // The leading # is optional: "ff8800" and "#ff8800" are the same colour. An empty text becomes
    // a lone # and fails the digit count below.
    if (hex.empty() || hex[0] != '#') hex = "#" + hex;
    const size_t digits = hex.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
    // The cast to unsigned char is required, because isxdigit is undefined for the negative values
    // a plain char may hold.
    for (size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return false;
    auto parsed = engine::RichText::ParseColor(hex);
    if (!parsed) return false;
    color = *parsed;
    return true;
}

// Drops the fraction towards zero, so 7.9 becomes 7 and -7.9 becomes -7. NaN gives 0, and values
// beyond the int range, infinities included, give the nearest limit.
int InGameEventUtils::ToWhole(double value) {
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(value);
    // The limits are compared as doubles before the cast, because casting an out-of-range double
    // to int is undefined.
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(whole);
}

} // namespace InGameEvents
