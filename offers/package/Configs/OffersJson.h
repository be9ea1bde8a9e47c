#pragma once

#include "offers/package/Configs/OffersJsonObject.h"
#include "offers/package/Configs/OffersJsonValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

// Why a text is not offers JSON; the message names the position (a UTF-16
// code unit index) where reading stopped.
class OffersJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The package's own small JSON reader of remote values. It works on the
// text's UTF-16 code units, keeps integers that fit 64 bits apart from
// floats, and refuses what the game's bounded reader refuses (text over its
// size limit, nesting deeper than its depth limit) before it can hurt.
class OffersJson {
public:
    static size_t MaxBytes();
    static size_t MaxDepth();

    // Throws OffersJsonError for anything that is not one JSON value.
    static OffersJsonValue Parse(std::string_view text);
    // None for empty text, a format error, null or a value that is not an object; never throws.
    static std::shared_ptr<const OffersJsonObject> TryParseObject(std::string_view text);

    // Typed members; a missing object, a missing member and a null member give the fallback.
    static bool GetBool(const OffersJsonObject* obj, std::string_view key, bool fallback);
    static int32_t GetInt(const OffersJsonObject* obj, std::string_view key, int32_t fallback);
    static int64_t GetLong(const OffersJsonObject* obj, std::string_view key, int64_t fallback);
    static float GetFloat(const OffersJsonObject* obj, std::string_view key, float fallback);
    static std::optional<std::string> GetString(const OffersJsonObject* obj, std::string_view key,
                                                std::optional<std::string> fallback = std::nullopt);
    static const OffersJsonValue::Array* GetArray(const OffersJsonObject* obj, std::string_view key);
    static const OffersJsonObject* GetObject(const OffersJsonObject* obj, std::string_view key);

    // A float cut toward zero into the range (saturating; infinities to the ends).
    static int32_t TruncateToInt(double value);
    static int64_t TruncateToLong(double value);
};

} // namespace Pemrak::ExternalOffers::Configs
