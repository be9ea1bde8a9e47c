/*
 * Turns JSON text into the design data objects: shop items, coupons, subscriptions, the starter
 * pack, the offer popup and the refill rules. A Load function fetches the asset text and passes it
 * to the Read function of its type, which parses it inside ReadAsset and fills a new object member
 * by member. Small helpers look up a member, check its JSON kind and store it, carrying along a
 * path for the error message. A value of the wrong kind throws; ReadAsset catches that, logs it
 * and returns null, so a caller gets a whole object or none.
 */
#include "foundation/design/DesignAssetReader.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "foundation/utils/EnumText.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace Design {

namespace {

using nlohmann::json;

// Derives from a standard exception so that the one handler in ReadAsset takes it together with
// the parser's own errors.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Leaves the whole read, however deeply nested, by exception. The path grows on the way down: "$"
// becomes "$.Coupons", then "$.Coupons[2]", then "$.Coupons[2].Id", so a number in that place is
// logged as "$.Coupons[2].Id: expected text".
[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw FormatError(path + ": " + what); }

// A member that is missing or null keeps the field's new-object value.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    // Points into the parsed document, so it is valid only while ReadAsset's root exists; the
    // readers copy values out before that ends.
    return &*it;
}

std::string PathOf(const std::string& path, const char* key) { return path + "." + key; }

void ReadValue(const json& value, std::string& out, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected text");
    out = value.get<std::string>();
}

void ReadValue(const json& value, int32_t& out, const std::string& path) {
    // A number written with a fraction or exponent is a floating-point value to the parser, so 3.0
    // is refused here although it is whole.
    if (!value.is_number_integer()) Fail(path, "expected a whole number");
    auto number = value.get<int64_t>();
    // This test must look at the unsigned value. Above the int64_t maximum the conversion wraps:
    // 18446744073709551615 becomes -1, which the signed range test below would accept.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        Fail(path, "number out of range");
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        Fail(path, "number out of range");
    out = static_cast<int32_t>(number);
}

// Whole numbers are accepted as well, so a fraction field may hold 1 as well as 0.4.
void ReadValue(const json& value, float& out, const std::string& path) {
    if (!value.is_number()) Fail(path, "expected a number");
    out = value.get<float>();
}

// Accepts an enum value by name or by number, so a coupon type of 2 reads as IncreaseReward.
// Either way the result must be a value EnumText knows; anything else rejects the asset. Values
// that are neither text nor a whole number fail in the int32_t reader.
template <class E>
void ReadEnum(const json& value, E& out, const std::string& path) {
    if (value.is_string()) {
        if (!EnumText::TryParse(value.get<std::string>(), out)) Fail(path, "unknown name \"" + value.get<std::string>() + "\"");
        return;
    }
    int32_t number = 0;
    ReadValue(value, number, path);
    if (!EnumText::IsDefined(static_cast<E>(number))) Fail(path, "undefined value " + std::to_string(number));
    out = static_cast<E>(number);
}

// The field's C++ type selects the ReadValue overload and so decides which JSON kind is accepted:
// changing a field from int32_t to float also changes which assets load. A field type without an
// overload does not compile.
template <class T>
void Read(const json& object, const char* key, T& out, const std::string& path) {
    if (const json* value = Member(object, key)) ReadValue(*value, out, PathOf(path, key));
}

template <class E>
void ReadEnumMember(const json& object, const char* key, E& out, const std::string& path) {
    if (const json* value = Member(object, key)) ReadEnum(*value, out, PathOf(path, key));
}

// Needed before members are looked up: find on a JSON value that is not an object reports "not
// found", so without this check a list or a number would pass as an object with every member
// missing. Returns the same value, not a copy.
const json& AsObject(const json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
    return value;
}

// Fills a list through a callback that reads one element. A missing or null list keeps the current
// contents, while an empty one replaces them with nothing.
template <class T, class ReadElement>
void ReadList(const json& object, const char* key, std::vector<T>& out, const std::string& path, ReadElement read) {
    const json* value = Member(object, key);
    if (value == nullptr) return;
    std::string listPath = PathOf(path, key);
    if (!value->is_array()) Fail(listPath, "expected a list");
    // Built apart and moved into place at the end, so a failing element leaves the field as it
    // was.
    std::vector<T> list;
    for (size_t i = 0; i < value->size(); ++i) {
        // Each element starts from its type's defaults, so members absent from one entry never
        // take values from the entry before. A null entry is not skipped: it reaches the callback,
        // whose kind check rejects it.
        T element{};
        read((*value)[i], element, listPath + "[" + std::to_string(i) + "]");
        list.push_back(std::move(element));
    }
    out = std::move(list);
}

void ReadItem(const json& value, Item& item, const std::string& path) {
    const json& object = AsObject(value, path);
    ReadEnumMember(object, "Id", item.Id, path);
    Read(object, "Amount", item.Amount, path);
}

void ReadIapProductId(const json& value, IapProductId& product, const std::string& path) {
    const json& object = AsObject(value, path);
    Read(object, "IOSId", product.IOSId, path);
    Read(object, "AndroidId", product.AndroidId, path);
}

void ReadShopItem(const json& value, ShopItem& item, const std::string& path) {
    const json& object = AsObject(value, path);
    Read(object, "Id", item.Id, path);
    Read(object, "Title", item.Title, path);
    Read(object, "Icon", item.Icon, path);
    // ReadValue is overloaded, so its bare name cannot be passed as a template argument; the
    // lambda settles on the text overload.
    auto text = [](const json& v, std::string& out, const std::string& p) { ReadValue(v, out, p); };
    ReadList(object, "Descriptions", item.Descriptions, path, text);
    ReadList(object, "DescriptionsPopup", item.DescriptionsPopup, path, text);
    Read(object, "iOSProductId", item.iOSProductId, path);
    Read(object, "AndroidProductId", item.AndroidProductId, path);
    ReadList(object, "DiscountProductIds", item.DiscountProductIds, path,
             [](const json& v, DiscountProductId& discount, const std::string& p) {
                 const json& o = AsObject(v, p);
                 Read(o, "CouponId", discount.CouponId, p);
                 Read(o, "iOSProductId", discount.iOSProductId, p);
                 Read(o, "AndroidProductId", discount.AndroidProductId, p);
             });
    Read(object, "ProductType", item.ProductType, path);
    // A nested object gets its own path and kind check. When Price is missing or null, both of its
    // fields keep their defaults.
    if (const json* price = Member(object, "Price")) {
        std::string pricePath = PathOf(path, "Price");
        const json& o = AsObject(*price, pricePath);
        ReadEnumMember(o, "Id", item.Price.Id, pricePath);
        Read(o, "Value", item.Price.Value, pricePath);
    }
    ReadList(object, "ItemsReward", item.ItemsReward, path, ReadItem);
    // Read as a plain number rather than through ReadEnumMember because it is a set of CouponType
    // bits: 1 and 2 together give 3, which is no named CouponType.
    Read(object, "CouponTypeAllowed", item.CouponTypeAllowed, path);
}

// Runs one parse from text to finished object. The object is owned by a local pointer until the
// end, so a throw at any depth destroys the partly filled one. The asset name serves only the log
// line.
template <class T, class Parse>
std::unique_ptr<T> ReadAsset(std::string_view text, std::string_view assetName, Parse parse) {
    try {
        json root = engine::ReadBoundedJsonOrThrow(text);
        auto asset = std::make_unique<T>();
        parse(AsObject(root, "$"), *asset, std::string("$"));
        return asset;
    } catch (const std::exception& e) {
        engine::Log::Error("[DesignData] Load " + std::string(assetName) + ": " + e.what());
        return nullptr;
    }
}

// A null result means either that no text was found, which is not logged here, or that the text
// was rejected, which ReadAsset has logged.
template <class T, class ReadFn>
std::unique_ptr<T> LoadAsset(std::string_view assetName, ReadFn read) {
    std::optional<std::string> text = engine::Assets::ReadText(assetName);
    if (!text) return nullptr;
    return read(*text, assetName);
}

} // namespace

std::unique_ptr<ShopItemData> DesignAssetReader::ReadShopItemData(std::string_view text, std::string_view assetName) {
    return ReadAsset<ShopItemData>(text, assetName, [](const json& root, ShopItemData& data, const std::string& path) {
        ReadList(root, "Items", data.Items, path, ReadShopItem);
    });
}

std::unique_ptr<CouponData> DesignAssetReader::ReadCouponData(std::string_view text, std::string_view assetName) {
    return ReadAsset<CouponData>(text, assetName, [](const json& root, CouponData& data, const std::string& path) {
        // An entry with only an Id and a CouponValue of 0.4 loads with Type None and PlaceApply
        // Shop, the defaults of Coupon.
        ReadList(root, "Coupons", data.Coupons, path, [](const json& v, Coupon& coupon, const std::string& p) {
            const json& o = AsObject(v, p);
            Read(o, "Id", coupon.Id, p);
            ReadEnumMember(o, "Type", coupon.Type, p);
            Read(o, "CouponValue", coupon.CouponValue, p);
            ReadEnumMember(o, "PlaceApply", coupon.PlaceApply, p);
            Read(o, "Icon", coupon.Icon, p);
        });
        // CouponId is not matched against the coupons read above; for an unknown id, GetCouponById
        // gives null later.
        ReadList(root, "CouponPresentConfigs", data.CouponPresentConfigs, path,
                 [](const json& v, CouponPresentConfig& config, const std::string& p) {
                     const json& o = AsObject(v, p);
                     Read(o, "CouponId", config.CouponId, p);
                     ReadList(o, "PresentDays", config.PresentDays, p,
                              [](const json& d, int32_t& day, const std::string& dp) { ReadValue(d, day, dp); });
                     Read(o, "IapBoughtTimesRequirement", config.IapBoughtTimesRequirement, p);
                 });
    });
}

std::unique_ptr<SubscriptionData> DesignAssetReader::ReadSubscriptionData(std::string_view text,
                                                                          std::string_view assetName) {
    return ReadAsset<SubscriptionData>(
        text, assetName, [](const json& root, SubscriptionData& data, const std::string& path) {
            ReadList(root, "Items", data.Items, path, [](const json& v, Subscription& item, const std::string& p) {
                const json& o = AsObject(v, p);
                Read(o, "Id", item.Id, p);
                Read(o, "RewardIntervalDays", item.RewardIntervalDays, p);
                // The product ids are objects with their own reader, which is not a ReadValue
                // overload, so the missing-or-null test that Read makes is done by hand here.
                if (const json* weekly = Member(o, "WeeklyProductId"))
                    ReadIapProductId(*weekly, item.WeeklyProductId, PathOf(p, "WeeklyProductId"));
                if (const json* monthly = Member(o, "MonthlyProductId"))
                    ReadIapProductId(*monthly, item.MonthlyProductId, PathOf(p, "MonthlyProductId"));
                Read(o, "ProductType", item.ProductType, p);
                ReadList(o, "ItemsReward", item.ItemsReward, p, ReadItem);
            });
        });
}

std::unique_ptr<StarterPackData> DesignAssetReader::ReadStarterPackData(std::string_view text,
                                                                        std::string_view assetName) {
    // The fields sit directly on the root object, so an empty object is valid and yields the
    // defaults.
    return ReadAsset<StarterPackData>(text, assetName,
                                      [](const json& root, StarterPackData& data, const std::string& path) {
                                          Read(root, "ClassicPlaytimesActive", data.ClassicPlaytimesActive, path);
                                          Read(root, "JourneyLevelActive", data.JourneyLevelActive, path);
                                          Read(root, "LimitedTime", data.LimitedTime, path);
                                          ReadList(root, "RewardItems", data.RewardItems, path, ReadItem);
                                      });
}

std::unique_ptr<OfferPopupData> DesignAssetReader::ReadOfferPopupData(std::string_view text,
                                                                      std::string_view assetName) {
    return ReadAsset<OfferPopupData>(text, assetName, [](const json& root, OfferPopupData& data, const std::string& path) {
        Read(root, "ClassicPlaytimesActive", data.ClassicPlaytimesActive, path);
        Read(root, "JourneyLevelActive", data.JourneyLevelActive, path);
        Read(root, "RepeatAfterGameplays", data.RepeatAfterGameplays, path);
    });
}

std::unique_ptr<DataHolder::RestorableItems> DesignAssetReader::ReadRestorableItems(std::string_view text,
                                                                                    std::string_view assetName) {
    std::vector<Structures::RestorableItem> items;
    // Parses into a bare vector because RestorableItems takes its rules only through the
    // constructor. A root without Items gives an empty rule set, not null.
    auto parsed = ReadAsset<std::vector<Structures::RestorableItem>>(
        text, assetName, [](const json& root, std::vector<Structures::RestorableItem>& list, const std::string& path) {
            ReadList(root, "Items", list, path, [](const json& v, Structures::RestorableItem& item, const std::string& p) {
                const json& o = AsObject(v, p);
                ReadEnumMember(o, "Id", item.Id, p);
                Read(o, "RestoreTimeInSeconds", item.RestoreTimeInSeconds, p);
                Read(o, "RestoreAmount", item.RestoreAmount, p);
                Read(o, "StopRestoreThreshold", item.StopRestoreThreshold, p);
            });
        });
    // The reason has already been logged by ReadAsset.
    if (!parsed) return nullptr;
    return std::make_unique<DataHolder::RestorableItems>(std::move(*parsed));
}

std::unique_ptr<ShopItemData> DesignAssetReader::LoadShopItemData(std::string_view assetName) {
    return LoadAsset<ShopItemData>(assetName, ReadShopItemData);
}

std::unique_ptr<CouponData> DesignAssetReader::LoadCouponData(std::string_view assetName) {
    return LoadAsset<CouponData>(assetName, ReadCouponData);
}

std::unique_ptr<SubscriptionData> DesignAssetReader::LoadSubscriptionData(std::string_view assetName) {
    return LoadAsset<SubscriptionData>(assetName, ReadSubscriptionData);
}

std::unique_ptr<StarterPackData> DesignAssetReader::LoadStarterPackData(std::string_view assetName) {
    return LoadAsset<StarterPackData>(assetName, ReadStarterPackData);
}

std::unique_ptr<OfferPopupData> DesignAssetReader::LoadOfferPopupData(std::string_view assetName) {
    return LoadAsset<OfferPopupData>(assetName, ReadOfferPopupData);
}

// LoadAsset is given the wrapper type, since ReadRestorableItems returns that and not the vector
// it parses.
std::unique_ptr<DataHolder::RestorableItems> DesignAssetReader::LoadRestorableItems(std::string_view assetName) {
    return LoadAsset<DataHolder::RestorableItems>(assetName, ReadRestorableItems);
}

} // namespace Design
