#pragma once

#include "foundation/time/DateTime.h"

#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Flow {

// What the package keeps per offer source across runs, in the preferences
// store under hashed keys ("peo_" and 32 hexadecimal digits) with Base64
// values, so the stored state stays readable by every build of the package.
class OfferSourceStateStore {
public:
    static constexpr const char* KeyPrefix = "peo_";
    static constexpr const char* KeyNamespace = "pemrak.external_offers.v1.";
    static constexpr const char* FieldLastInteraction = "last_interaction";
    static constexpr const char* FieldHasSeenPopup = "has_seen_popup";

    bool GetHasSeenPopup(const std::string& source) const;
    void SetHasSeenPopup(const std::string& source, bool seen);
    // The minimum date when none is recorded or the stored value cannot be read.
    DateTime GetLastInteractionUtc(const std::string& source) const;
    void SetLastInteractionUtc(const std::string& source, DateTime utc);

    static std::string DeriveKey(const std::string& source, const std::string& field);
    // None for an absent key, an empty value or one that is not valid Base64.
    static std::optional<std::string> ReadValue(const std::string& key);
    static void WriteValue(const std::string& key, const std::string& text);

    static std::string Base64Encode(const std::string& bytes);
    // Standard alphabet with padding, nothing else; none for any other text.
    static std::optional<std::string> Base64Decode(const std::string& text);
};

} // namespace Pemrak::ExternalOffers::Flow
