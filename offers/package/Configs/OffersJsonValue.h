#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

class OffersJsonObject;

// One value of the offers JSON reader: null, a boolean, a 64-bit integer, a
// 64-bit float, text (UTF-8), an array or an object.
class OffersJsonValue {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    using Array = std::vector<OffersJsonValue>;

    OffersJsonValue() = default;
    static OffersJsonValue Boolean(bool value);
    static OffersJsonValue Integer(int64_t value);
    static OffersJsonValue Float(double value);
    static OffersJsonValue String(std::string value);
    static OffersJsonValue FromArray(Array value);
    static OffersJsonValue FromObject(OffersJsonObject value);

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool AsBool() const { return boolean; }
    int64_t AsInteger() const { return integer; }
    double AsFloat() const { return floating; }
    const std::string& AsString() const { return text; }
    // Empty for a value that is not an array / not an object.
    const Array* AsArray() const { return array.get(); }
    const OffersJsonObject* AsObject() const { return object.get(); }

private:
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double floating = 0;
    std::string text;
    std::shared_ptr<const Array> array;
    std::shared_ptr<const OffersJsonObject> object;
};

} // namespace Pemrak::ExternalOffers::Configs
