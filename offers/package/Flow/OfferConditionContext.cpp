/*
 * Reads a loosely typed request value as a 32-bit integer. TryGetInt looks the key up and converts
 * by the kind the variant holds, leaving text to ParseDecimal; booleans and null values are
 * refused.
 */
#include "offers/package/Flow/OfferConditionContext.h"

#include "offers/package/Configs/OffersJson.h"

#include <charconv>

namespace Pemrak::ExternalOffers::Flow {

namespace {
bool ParseDecimal(const std::string& text, int32_t& value) {
    const char* blanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return false;
    std::string number = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars accepts neither leading blanks nor '+', so both are removed first: " +42 " gives
    // 42.
    if (number.front() == '+') number.erase(0, 1);
    if (number.empty() || number.front() == '+') return false;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be used and fit: "12a" stops early and "2147483648" is out of range, so
    // both fail.
    return error == std::errc() && end == number.data() + number.size();
}
} // namespace

bool OfferConditionContext::TryGetInt(const std::string& key, int32_t& value) const {
    value = 0;
    auto found = Data.find(key);
    if (found == Data.end()) return false;
    const OfferCallValue& v = found->second;
    if (auto* i = std::get_if<int32_t>(&v)) return value = *i, true;
    // Keeps the low 32 bits: 4294967301 becomes 5.
    if (auto* l = std::get_if<int64_t>(&v)) return value = static_cast<int32_t>(static_cast<uint32_t>(*l)), true;
    if (auto* f = std::get_if<float>(&v)) return value = Configs::OffersJson::TruncateToInt(*f), true;
    if (auto* d = std::get_if<double>(&v)) return value = Configs::OffersJson::TruncateToInt(*d), true;
    if (auto* s = std::get_if<std::string>(&v)) {
        // Parsing goes into a local because "12a" stores 12 before it is refused, and `value` must
        // stay 0 on failure.
        int32_t parsed = 0;
        if (!ParseDecimal(*s, parsed)) return false;
        value = parsed;
        return true;
    }
    return false;
}

} // namespace Pemrak::ExternalOffers::Flow
