/*
 * Builds each kind of JSON value by starting from a null one, then setting the kind and the one
 * field that goes with it. The other fields keep their defaults, so the kind must be checked
 * before a scalar is read: AsInteger on a float gives 0.
 */
#include "offers/package/Configs/OffersJsonValue.h"

#include "offers/package/Configs/OffersJsonObject.h"

namespace Pemrak::ExternalOffers::Configs {

OffersJsonValue OffersJsonValue::Boolean(bool value) {
    OffersJsonValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

OffersJsonValue OffersJsonValue::Integer(int64_t value) {
    OffersJsonValue v;
    v.kind = Kind::Integer;
    v.integer = value;
    return v;
}

OffersJsonValue OffersJsonValue::Float(double value) {
    OffersJsonValue v;
    v.kind = Kind::Float;
    v.floating = value;
    return v;
}

OffersJsonValue OffersJsonValue::String(std::string value) {
    OffersJsonValue v;
    v.kind = Kind::String;
    v.text = std::move(value);
    return v;
}

OffersJsonValue OffersJsonValue::FromArray(Array value) {
    OffersJsonValue v;
    v.kind = Kind::Array;
    // Behind a shared pointer to const, so copies of a value share one array.
    v.array = std::make_shared<const Array>(std::move(value));
    return v;
}

OffersJsonValue OffersJsonValue::FromObject(OffersJsonObject value) {
    OffersJsonValue v;
    v.kind = Kind::Object;
    v.object = std::make_shared<const OffersJsonObject>(std::move(value));
    return v;
}

} // namespace Pemrak::ExternalOffers::Configs
