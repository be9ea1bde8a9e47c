/*
 * Turns the player record into the JSON text of the save file and back. Schema lists the members
 * of each described type once, and both the writer and the reader walk these lists, so a member
 * added to a list is saved and loaded with no further code. Writing appends straight to one string
 * through the WriteValue overloads. Reading parses the text into a tree, moves its values into a
 * new record through the ReadValue overloads, and collects in one ReadContext the parts that were
 * missing and the values that could not be read. UserDataFormat::Read then decides between no
 * record, a damaged record and a sound one.
 */
#include "foundation/userdata/UserDataFormat.h"

#include "engine/core/Log.h"
#include "foundation/userdata/PartialJsonReader.h"
#include "foundation/userdata/SavedCounts.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {
using Json = nlohmann::json;
using namespace UserDataPack::Structures;

// ---- The record's fields, in file order ----

template <class T, class M>
struct Field {
    // Used as the JSON key as it stands and as a step of the paths in absentParts. A changed name
    // makes the value in existing files count as missing, so the member falls back to its default.
    const char* Name;
    M T::*Member;
};
// Deduces both the owning type and the member type, so that the lists below need to give just a
// key and a member pointer.
template <class T, class M>
constexpr Field<T, M> F(const char* name, M T::*member) {
    return {name, member};
}

// Left without a definition on purpose of lookup: naming Fields for a type that has no
// specialisation is a substitution failure, which IsDescribed turns into false.
template <class T>
struct Schema;

// An empty list still makes the type described. It is written as {} and read from an object of
// whatever content, taking nothing from it; a value that is not an object is still a problem.
template <> struct Schema<LimitedTimeData> { static constexpr auto Fields = std::make_tuple(); };
template <> struct Schema<ChallengeScoreModeTaskData> { static constexpr auto Fields = std::make_tuple(); };
template <> struct Schema<EventTrackedData> { static constexpr auto Fields = std::make_tuple(); };
template <> struct Schema<DailyPuzzleData> {
    using T = DailyPuzzleData;
    static constexpr auto Fields = std::make_tuple(F("CreateTime", &T::CreateTime), F("IsCompleted", &T::IsCompleted),
                                                   F("RandomLevel", &T::RandomLevel), F("Reward", &T::Reward));
};
template <> struct Schema<ChallengeScoreModeData> {
    using T = ChallengeScoreModeData;
    static constexpr auto Fields = std::make_tuple(F("NextChallengeTime", &T::NextChallengeTime), F("Tasks", &T::Tasks),
                                                   F("TryNumber", &T::TryNumber));
};
template <> struct Schema<NoAdsLimitedTimeData> {
    using T = NoAdsLimitedTimeData;
    // PendingSeconds: a grant made before trusted time was known, not yet started.
    static constexpr auto Fields =
        std::make_tuple(F("ExpiredDate", &T::ExpiredDate), F("PendingSeconds", &T::PendingSeconds));
};
template <> struct Schema<BoosterItem> {
    static constexpr auto Fields = std::make_tuple(F("Id", &BoosterItem::Id), F("Amount", &BoosterItem::Amount));
};
template <> struct Schema<RestorableItemData> {
    using T = RestorableItemData;
    static constexpr auto Fields = std::make_tuple(F("ItemId", &T::ItemId), F("Amount", &T::Amount),
                                                   F("LastRestoreTime", &T::LastRestoreTime),
                                                   F("InfiniteModeData", &T::InfiniteModeData));
};
template <> struct Schema<SecuredData> {
    using T = SecuredData;
    // Paths of missing parts are built from these names: a record whose SecuredData lacks its list
    // of boosters gets "SecuredData.Boosters" in absentParts. A WasAbsent call must spell the path
    // exactly as the names are given here.
    static constexpr auto Fields = std::make_tuple(
        F("HasBoughtNoAds", &T::HasBoughtNoAds), F("NoAdsLimitedTimeData", &T::NoAdsLimitedTimeData),
        F("JourneyLevel", &T::JourneyLevel), F("SkipAdTickets", &T::SkipAdTickets), F("Boosters", &T::Boosters),
        F("Coin", &T::Coin), F("PendingCoin", &T::PendingCoin), F("RestorableItems", &T::RestorableItems));
};
template <> struct Schema<SubscriptionUserData> {
    using T = SubscriptionUserData;
    static constexpr auto Fields = std::make_tuple(
        F("SubscriptionId", &T::SubscriptionId), F("ActiveDate", &T::ActiveDate), F("ExpiredDate", &T::ExpiredDate),
        F("LastTimeReward", &T::LastTimeReward), F("Receipt", &T::Receipt), F("IsActivated", &T::IsActivated),
        F("UnRewardRemainDays", &T::UnRewardRemainDays));
};
template <> struct Schema<SubscriptionHolder> {
    static constexpr auto Fields = std::make_tuple(F("ActiveSubscriptions", &SubscriptionHolder::ActiveSubscriptions));
};
template <> struct Schema<SubscriptionMultiplier> {
    using T = SubscriptionMultiplier;
    static constexpr auto Fields = std::make_tuple(F("SubscriptionId", &T::SubscriptionId), F("Multiplier", &T::Multiplier));
};
template <> struct Schema<ScoreMultiplierData> {
    using T = ScoreMultiplierData;
    static constexpr auto Fields = std::make_tuple(F("LifeTimeMultiplier", &T::LifeTimeMultiplier),
                                                   F("SubscriptionMultiplierData", &T::SubscriptionMultiplierData));
};
template <> struct Schema<CouponData> {
    static constexpr auto Fields = std::make_tuple(F("CouponId", &CouponData::CouponId), F("PlaceApply", &CouponData::PlaceApply));
};
template <> struct Schema<ShopItemBoughtTimes> {
    using T = ShopItemBoughtTimes;
    static constexpr auto Fields = std::make_tuple(F("ShopItemId", &T::ShopItemId), F("Times", &T::Times),
                                                   F("IsInAppPurchase", &T::IsInAppPurchase));
};
template <> struct Schema<SubscriptionBoughtTimes> {
    using T = SubscriptionBoughtTimes;
    static constexpr auto Fields = std::make_tuple(F("SubscriptionId", &T::SubscriptionId), F("Times", &T::Times));
};
template <> struct Schema<KeyValueInt> {
    static constexpr auto Fields = std::make_tuple(F("Key", &KeyValueInt::Key), F("Value", &KeyValueInt::Value));
};
template <> struct Schema<CouponShowedData> {
    using T = CouponShowedData;
    static constexpr auto Fields = std::make_tuple(F("UniqueId", &T::UniqueId), F("CouponId", &T::CouponId),
                                                   F("ShowedTimes", &T::ShowedTimes));
};
template <> struct Schema<CouponClaimedData> {
    using T = CouponClaimedData;
    static constexpr auto Fields = std::make_tuple(F("CouponId", &T::CouponId), F("ClaimedTimes", &T::ClaimedTimes));
};
template <> struct Schema<StarterPackData> {
    using T = StarterPackData;
    static constexpr auto Fields = std::make_tuple(F("ActiveDate", &T::ActiveDate), F("ExpiredDate", &T::ExpiredDate),
                                                   F("PurchaseDate", &T::PurchaseDate));
};
template <> struct Schema<Playtimes> {
    static constexpr auto Fields = std::make_tuple(F("Mode", &Playtimes::Mode), F("Times", &Playtimes::Times));
};
template <> struct Schema<CustomTrackingData> {
    using T = CustomTrackingData;
    static constexpr auto Fields = std::make_tuple(
        F("ShopItemBoughtTimesData", &T::ShopItemBoughtTimesData),
        F("SubscriptionBoughtTimesData", &T::SubscriptionBoughtTimesData),
        F("OthersIapBoughtTimesData", &T::OthersIapBoughtTimesData), F("FirstOpenDate", &T::FirstOpenDate),
        F("LastOpenDate", &T::LastOpenDate), F("CouponsShowed", &T::CouponsShowed),
        F("CouponsClaimed", &T::CouponsClaimed), F("StarterPack", &T::StarterPack), F("PlaytimesData", &T::PlaytimesData));
};
template <> struct Schema<AlmediaUserData> {
    static constexpr auto Fields = std::make_tuple(F("HasClaimedReward", &AlmediaUserData::HasClaimedReward));
};
template <> struct Schema<AffiliateLinkRewardClaimedUserData> {
    using T = AffiliateLinkRewardClaimedUserData;
    static constexpr auto Fields = std::make_tuple(F("HasClaimedVybsReward", &T::HasClaimedVybsReward),
                                                   F("HasClaimedFluentReward", &T::HasClaimedFluentReward));
};
template <> struct Schema<MistplayData> {
    static constexpr auto Fields = std::make_tuple(F("HasClaimedReward", &MistplayData::HasClaimedReward));
};
template <> struct Schema<PemrakExternalOffersUserData> {
    using T = PemrakExternalOffersUserData;
    static constexpr auto Fields =
        std::make_tuple(F("HasClaimedAnyReward", &T::HasClaimedAnyReward), F("GrantedRewardIds", &T::GrantedRewardIds));
};
template <> struct Schema<InGameEventsData> {
    static constexpr auto Fields = std::make_tuple(F("InGameEvents", &InGameEventsData::InGameEvents));
};
template <> struct Schema<KinoaInAppMessageDataCache> {
    static constexpr auto Fields =
        std::make_tuple(F("InboxMessageEligibilityDebt", &KinoaInAppMessageDataCache::InboxMessageEligibilityDebt));
};
// The body stored under "Record". The private members of the record are not in the list:
// legacyPrefsMoved travels beside the body, absentParts is filled while reading, and damagedOnLoad
// is not part of the file.
template <> struct Schema<TilvaroUserData> {
    using T = TilvaroUserData;
    static constexpr auto Fields = std::make_tuple(
        F("UserId", &T::UserId), F("CurrentLevel", &T::CurrentLevel),
        F("CurrentDifficultyIndex", &T::CurrentDifficultyIndex), F("WinStreak", &T::WinStreak),
        F("LoseStreak", &T::LoseStreak), F("CurrentBgID", &T::CurrentBgID), F("DailyPuzzleData", &T::DailyPuzzleData),
        F("ChallengeScoreModeData", &T::ChallengeScoreModeData), F("SecuredData", &T::SecuredData),
        F("SubscriptionData", &T::SubscriptionData), F("ScoreMultiplier", &T::ScoreMultiplier),
        F("Coupons", &T::Coupons), F("TrackingData", &T::TrackingData), F("AlmediaData", &T::AlmediaData),
        F("AffiliateLinkRewardClaimedData", &T::AffiliateLinkRewardClaimedData), F("MistplayData", &T::MistplayData),
        F("PemrakExternalOffers", &T::PemrakExternalOffers), F("GameplayProgressData", &T::GameplayProgressData),
        F("InGameEventsData", &T::InGameEventsData), F("KinoaInAppMessageDataCache", &T::KinoaInAppMessageDataCache));
};

// Chooses between the generic object overloads of WriteValue and ReadValue and the special ones. A
// type without a Schema needs overloads of its own, as GameplayProgress has.
template <class T, class = void>
struct IsDescribed : std::false_type {};
template <class T>
struct IsDescribed<T, std::void_t<decltype(Schema<T>::Fields)>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// Parts whose absence the repair step looks at: objects and lists.
template <class T>
constexpr bool IsPart = IsDescribed<T>::value || IsVector<T>::value || IsOptional<T>::value ||
                        std::is_same_v<T, GameplayProgress>;

// ---- Writing ----
// Straight into the text, in field order: building a tree first would cost
// more than the whole rest of a save.

void AppendCodePoint(std::string& out, uint32_t code) {
    // The escape takes six characters and the terminator one, so eight are enough for codes of up
    // to four hex digits. The caller passes control characters below 0x20.
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code));
    out += text;
}

// The length of the valid UTF-8 sequence starting at `at`, or 0.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    // Plain char may be signed, in which case a byte such as 0xC3 would compare as negative; every
    // comparison below works on unsigned values.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    // Allowed range of the second byte. Some lead bytes narrow it, because there the full range
    // would also admit overlong forms, surrogates or codes above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could start nothing but overlong forms of ASCII
    // characters.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 to E0 9F BF would encode codes below U+0800, which have a two-byte form.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // A second byte below 0x90 would encode a code below U+10000, which has a three-byte form.
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code there is.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the following bytes are looked at: a text that ends inside a sequence would
    // otherwise be read past its end.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// A JSON string; bytes that are not UTF-8 (a store receipt, say) become
// U+FFFD rather than failing the save.
void WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Steps over one byte, not over the length the lead byte promised, so that valid
                // text right after a broken sequence survives. For E2 82 41, E2 fails because 41
                // is no continuation byte, then 82 fails as a lead byte, and the result is two
                // replacement characters followed by "A".
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) AppendCodePoint(out, c);
            else out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

// A char pointer passed to WriteValue would end up here, since the conversion of a pointer to bool
// is preferred to building a std::string. Raw text must go through WriteString.
void WriteValue(std::string& out, bool value) { out += value ? "true" : "false"; }
template <class N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>, int> = 0>
void WriteValue(std::string& out, N value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room and its error code needs no check.
    char text[24];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}
// The shortest text that reads back as the same float, so 1.2 stays "1.2".
void WriteValue(std::string& out, float value) {
    // JSON has no form for infinity or NaN. ReadMember treats null like a missing key, so after
    // the next load the member has its default and the file does not count as damaged.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}
void WriteValue(std::string& out, const std::string& value) { WriteString(out, value); }
// Enums go into the file by name rather than by number. ReadValue accepts both forms.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void WriteValue(std::string& out, E value) {
    WriteString(out, EnumText::Name(value));
}
// This overload and the next are declared ahead because the list overload below calls WriteValue
// on its elements. Argument-dependent lookup does not reach into this unnamed namespace, so a
// function declared after the template would not be found.
void WriteValue(std::string& out, const GameplayProgress& value);
template <class T, std::enable_if_t<IsDescribed<T>::value, int> = 0>
void WriteValue(std::string& out, const T& value);
// An empty list is written as [], not left out, so that the reader can tell a list that has become
// empty from one an older file did not have.
template <class E>
void WriteValue(std::string& out, const std::vector<E>& values) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        WriteValue(out, values[i]);
    }
    out += ']';
}

// Member names are plain ASCII identifiers and need no escaping.
void WriteName(std::string& out, bool& first, const char* name) {
    // The caller sets first to true for each object. The comma goes before a name instead of after
    // a value, so members that are skipped leave no stray comma behind.
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\":";
}

template <class T, class M>
void WriteMember(std::string& out, bool& first, const T& value, const Field<T, M>& field) {
    const M& member = value.*(field.Member);
    if constexpr (IsOptional<M>::value) {
        // An empty optional writes neither name nor value and leaves first as it was. On loading,
        // its path therefore lands in absentParts, just as if the file were older than the member.
        if (!member) return;
        WriteName(out, first, field.Name);
        WriteValue(out, *member);
    } else {
        WriteName(out, first, field.Name);
        WriteValue(out, member);
    }
}

template <class T, std::enable_if_t<IsDescribed<T>::value, int>>
void WriteValue(std::string& out, const T& value) {
    out += '{';
    bool first = true;
    // The fold over the comma operator runs from left to right, so the order of the tuple is the
    // order in the file.
    std::apply([&](const auto&... field) { (WriteMember(out, first, value, field), ...); }, Schema<T>::Fields);
    out += '}';
}

// Written by hand because the form of ProgressData comes from ProgressDataCodec and not from a
// Schema.
void WriteValue(std::string& out, const GameplayProgress& value) {
    out += '{';
    bool first = true;
    WriteName(out, first, "GameMode");
    WriteValue(out, value.GameMode);
    // Starts as JSON null and stays so when there is no ProgressData or when the codec throws,
    // since the assignment is then not reached.
    Json progress;
    try {
        if (value.ProgressData) progress = ProgressDataCodec::Write(*value.ProgressData);
    } catch (const std::exception& e) {
        // The rest of the record is still saved; the run keeps the form it was read in, if any.
        engine::Log::Error("[TilvaroUserData] Save: the running game of " + EnumText::Name(value.GameMode) +
                           " could not be written: " + e.what());
    }
    // Falls back to the stored JSON when the codec gave nothing, so a run that was loaded but has
    // no ProgressData object goes back into the file. When both are null, the entry holds its
    // GameMode alone.
    const Json& written = progress.is_null() ? value.StoredProgressData : progress;
    if (!written.is_null()) {
        WriteName(out, first, "ProgressData");
        // Compact output. The replace handler matters: with the default one, dump throws on a
        // string that is not valid UTF-8, and that would abort the whole save outside the catch
        // above.
        out += written.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += '}';
}

// ---- Reading ----
// Destructive: texts and stored runs are moved out of the parsed tree.

class ReadContext {
public:
    // Holds a reference to the set, which must outlive the context; Read passes the absentParts of
    // the record it is filling.
    explicit ReadContext(std::set<std::string, std::less<>>& absent) : absent(absent) {}

    // Keeps a view, not a copy, so the name must stay valid until the matching Pop. The names used
    // here are string literals. Each Push or PushIndex needs one Pop, or later paths come out
    // wrong.
    void Push(std::string_view name) { path.push_back({name, 0}); }
    void PushIndex(size_t index) { path.push_back({{}, index + 1}); }
    void Pop() { path.pop_back(); }

    void Absent() { absent.insert(Path()); }
    void Problem(std::string_view what) {
        // Keeps the text of the first three problems and counts the rest, so that a badly broken
        // file gives a short message with the right total.
        if (problems.size() < 3) problems.push_back(Path() + ": " + std::string(what));
        ++problemCount;
    }
    // Counted both as a problem and on its own, because the list reader drops an entry for an
    // unreadable enum but keeps one whose other values failed.
    void EnumProblem(std::string_view what) {
        Problem(what);
        ++enumFailures;
    }

    size_t ProblemCount() const { return problemCount; }
    size_t EnumFailures() const { return enumFailures; }
    const std::vector<std::string>& Problems() const { return problems; }

private:
    struct Step {
        std::string_view Name;
        size_t Index; // 1-based; 0 for a member name
    };
    // Builds the path of the value being read. Steps "GameplayProgressData", index 1 and
    // "GameMode" give "GameplayProgressData[0].GameMode"; for the record itself the path is empty.
    std::string Path() const {
        std::string text;
        for (const Step& step : path) {
            if (step.Index > 0) {
                text += '[';
                text += std::to_string(step.Index - 1);
                text += ']';
            } else {
                if (!text.empty()) text += '.';
                text += step.Name;
            }
        }
        return text;
    }

    std::set<std::string, std::less<>>& absent;
    std::vector<Step> path;
    std::vector<std::string> problems;
    size_t problemCount = 0;
    size_t enumFailures = 0;
};

// Accepts whole numbers that fit N and leaves out untouched otherwise, so the member keeps its
// default. A number with a fraction part, even 3.0, is refused. For int32_t, 2147483647 is taken
// and 3000000000 is a problem.
template <class N>
bool ReadInteger(Json& json, N& out, ReadContext& context) {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too. Testing unsigned first keeps a value above the int64_t range from turning
    // negative in the conversion below.
    if (json.is_number_unsigned()) {
        const uint64_t value = json.get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<N>::max())) {
            out = static_cast<N>(value);
            return true;
        }
    } else if (json.is_number_integer()) {
        const int64_t value = json.get<int64_t>();
        if (value >= std::numeric_limits<N>::min() && value <= std::numeric_limits<N>::max()) {
            out = static_cast<N>(value);
            return true;
        }
    }
    context.Problem("not a whole number in range");
    return false;
}

bool ReadValue(Json& json, int32_t& out, ReadContext& context) { return ReadInteger(json, out, context); }
bool ReadValue(Json& json, int64_t& out, ReadContext& context) { return ReadInteger(json, out, context); }
bool ReadValue(Json& json, bool& out, ReadContext& context) {
    if (!json.is_boolean()) {
        context.Problem("not true or false");
        return false;
    }
    out = json.get<bool>();
    return true;
}
bool ReadValue(Json& json, float& out, ReadContext& context) {
    // NAN stands in for a value that is no number, so that the one test below refuses it together
    // with infinities.
    const double value = json.is_number() ? json.get<double>() : NAN;
    // The range is checked before the cast, because converting a double outside the range of float
    // is undefined; 1e39 is refused here.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        context.Problem("not a number");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}
bool ReadValue(Json& json, std::string& out, ReadContext& context) {
    if (!json.is_string()) {
        context.Problem("not a text");
        return false;
    }
    out = std::move(json.get_ref<std::string&>());
    return true;
}
// Names as written; the number of a defined member is taken too. Anything
// else fails, and a list entry with such a value is dropped.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool ReadValue(Json& json, E& out, ReadContext& context) {
    if (json.is_string() && EnumText::TryParse(json.get_ref<const std::string&>(), out)) return true;
    using Underlying = std::underlying_type_t<E>;
    if (json.is_number_integer()) {
        const int64_t number = json.get<int64_t>();
        // Checked before the cast, which could otherwise cut a large number down to a defined
        // member: with a 32-bit underlying type, 4294967297 would become 1.
        if (number >= std::numeric_limits<Underlying>::min() && number <= std::numeric_limits<Underlying>::max() &&
            EnumText::IsDefined(static_cast<E>(number))) {
            out = static_cast<E>(number);
            return true;
        }
    }
    context.EnumProblem("not a known value");
    return false;
}
bool ReadValue(Json& json, GameplayProgress& out, ReadContext& context);
template <class T, std::enable_if_t<IsDescribed<T>::value, int> = 0>
bool ReadValue(Json& json, T& out, ReadContext& context);
template <class E>
bool ReadValue(Json& json, std::optional<E>& out, ReadContext& context) {
    // Read into a local first, so that a failure leaves out empty or as it was instead of holding
    // a half-made value.
    E value{};
    if (!ReadValue(json, value, context)) return false;
    out = std::move(value);
    return true;
}
template <class E>
bool ReadValue(Json& json, std::vector<E>& out, ReadContext& context) {
    if (!json.is_array()) {
        context.Problem("not a list");
        return false;
    }
    // Entries the member has by default give way to those of the file. A value that is no list
    // returns before this point and leaves them in place.
    out.clear();
    out.reserve(json.size());
    size_t index = 0;
    for (Json& element : json) {
        // Counts positions in the file, including entries that are dropped, so a reported path
        // points at the right element of the original.
        context.PushIndex(index++);
        E value{};
        // The count covers everything nested in the entry, so an unreadable enum deep inside drops
        // the whole outer entry too. A run with an unknown GameMode, for example, is left out
        // together with its progress, and the problem marks the file as damaged.
        const size_t failures = context.EnumFailures();
        // An entry whose key cannot be read would stand for something else; it is left out.
        if (ReadValue(element, value, context) && context.EnumFailures() == failures) out.push_back(std::move(value));
        context.Pop();
    }
    return true;
}

template <class M>
void ReadMember(Json& object, const char* name, M& member, ReadContext& context) {
    context.Push(name);
    auto found = object.find(name);
    // A missing or null value keeps the member's default and is not a problem, which is how files
    // of older versions load. Just parts are noted as absent. When a whole object is missing, its
    // own path is noted and not those of its members: without "SecuredData", the set gets no
    // "SecuredData.Boosters".
    if (found == object.end() || found->is_null()) {
        if constexpr (IsPart<M>) context.Absent();
    } else if (!ReadValue(*found, member, context)) {
        // A part of the wrong kind counts both as a problem and as absent, so the repair treats it
        // like one the file did not have. This must happen before Pop, which takes away the path.
        if constexpr (IsPart<M>) context.Absent();
    }
    context.Pop();
}

// Fails for a value that is not an object. Members that cannot be read are noted in the context
// and keep their defaults, and the result is still true. Keys that are not in the Schema are
// ignored and so are gone after the next save.
template <class T, std::enable_if_t<IsDescribed<T>::value, int>>
bool ReadValue(Json& json, T& out, ReadContext& context) {
    if (!json.is_object()) {
        context.Problem("not an object");
        return false;
    }
    std::apply([&](const auto&... field) { (ReadMember(json, field.Name, out.*(field.Member), context), ...); },
               Schema<T>::Fields);
    return true;
}

bool ReadValue(Json& json, GameplayProgress& out, ReadContext& context) {
    if (!json.is_object()) {
        context.Problem("not an object");
        return false;
    }
    // A missing GameMode keeps its default and the entry stays; one that is present but unknown
    // makes the list reader drop the entry.
    ReadMember(json, "GameMode", out.GameMode, context);
    if (auto found = json.find("ProgressData"); found != json.end() && !found->is_null()) {
        // GameMode and the stored JSON are both set by the time ResolveProgressData runs. The JSON
        // moves into the entry, where the writer can fall back on it.
        out.StoredProgressData = std::move(*found);
        out.ResolveProgressData();
    }
    return true;
}

// With five problems the text reads "5 value(s) could not be read (a; b; c; ...)", where a, b and
// c are the first three with their paths.
std::string Summary(const ReadContext& context) {
    std::string text = std::to_string(context.ProblemCount()) + " value(s) could not be read (";
    for (size_t i = 0; i < context.Problems().size(); ++i) text += (i ? "; " : "") + context.Problems()[i];
    if (context.ProblemCount() > context.Problems().size()) text += "; ...";
    return text + ")";
}
} // namespace

std::string UserDataFormat::Write(const TilvaroUserData& record) {
    std::string out;
    // Room for a typical record up front, which spares repeated growing and copying; a longer text
    // still grows the string.
    out.reserve(32 * 1024);
    // Format, version and the moved flag come before the record, so that a file cut off in the
    // middle of the record can still be recognised and keeps the flag.
    out += "{\"Format\":";
    WriteString(out, FormatName);
    out += ",\"Version\":";
    WriteValue(out, CurrentVersion);
    // Written when true and left out otherwise; Read takes a missing flag as not moved.
    if (record.legacyPrefsMoved) out += ",\"LegacyPrefsMoved\":true";
    out += ",\"Record\":";
    WriteValue(out, record);
    out += '}';
    return out;
}

// Gives one of three results: no Record, with Problem saying why; a Record with Damaged set and
// Problem listing the damage; or a Record with Damaged false and an empty Problem.
UserDataFormat::ReadResult UserDataFormat::Read(std::string_view bytes) {
    ReadResult result;
    PartialJsonReader::Result parsed = PartialJsonReader::Parse(bytes);
    // Values are moved out of the parsed tree rather than copied.
    Json& root = parsed.Root;
    auto format = root.is_object() ? root.find("Format") : root.end();
    // The order of the tests matters: format may be dereferenced only once it is known that the
    // root is an object and has the key.
    if (!root.is_object() || format == root.end() || *format != FormatName) {
        result.Problem = parsed.Complete ? "not a player record" : "not a player record (" + parsed.Error + ")";
        return result;
    }
    auto body = root.find("Record");
    if (body == root.end() || !body->is_object()) {
        result.Problem = parsed.Complete ? "the file holds no record" : "cut off before the record (" + parsed.Error + ")";
        return result;
    }

    // From here on there is something to load, so faults are collected instead of ending the read.
    std::vector<std::string> damage;
    // A file without a usable version is still read, but counts as damaged. An older version
    // number is no damage, since parts it lacks are noted in absentParts.
    if (auto found = root.find("Version"); found == root.end() || !found->is_number_integer()) {
        damage.push_back("no version");
    } else if (found->get<int64_t>() > CurrentVersion) {
        // What this version does not know would be lost by the next save, so the file counts as damaged and is kept.
        damage.push_back("written by a newer version (" + std::to_string(found->get<int64_t>()) + ")");
    }

    auto record = std::make_unique<TilvaroUserData>();
    ReadContext context(record->absentParts);
    // The result can be ignored: body is known to be an object, the one thing this overload fails
    // on.
    ReadValue(*body, *record, context);
    if (auto moved = root.find("LegacyPrefsMoved"); moved != root.end() && moved->is_boolean())
        record->legacyPrefsMoved = moved->get<bool>();
    // Runs after all values are in place and changes the record itself. Raised counts are logged
    // but not added to the damage, so they alone do not mark the file as damaged.
    if (const std::vector<std::string> clamped = SavedCounts::Clamp(*record); !clamped.empty()) {
        std::string text;
        for (const std::string& count : clamped) text += (text.empty() ? "" : ", ") + count;
        engine::Log::Warning("[TilvaroUserData] Load: counts below their range are set to the lowest valid value: " + text);
    }

    if (!parsed.Complete) damage.push_back("cut off (" + parsed.Error + ")");
    if (context.ProblemCount() > 0) damage.push_back(Summary(context));
    result.Record = std::move(record);
    result.Damaged = !damage.empty();
    // Joins the reasons in the order they were found, as in "no version; cut off (...)".
    for (size_t i = 0; i < damage.size(); ++i) result.Problem += (i ? "; " : "") + damage[i];
    return result;
}
