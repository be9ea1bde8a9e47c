#pragma once

#include "sdk/store/StoreSdk.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

// The local store's file, local_store.json: the owned non-consumables and
// subscriptions, the purchases charged but not yet confirmed, and the count of
// transactions made, as
//     {"Owned": {id: entry}, "Pending": {id: entry}, "Transactions": n}
// where an entry is {"Receipt": text, "TransactionId": text,
// "PurchaseUnixSeconds": n >= 0} and a pending one also has "Type" (0, 1, 2).
// Files of earlier builds hold nothing but the owned entries, by product id.
// It is read as outside input: an entry that breaks these rules is counted
// as malformed and left out, never guessed at.
class LocalStoreFile {
public:
    struct Entry {
        StoreSdk::ProductType Type = StoreSdk::ProductType::Consumable;
        std::string Receipt;
        std::string TransactionId;
        int64_t PurchaseUnixSeconds = 0;
        bool operator==(const Entry&) const = default;
    };
    struct Contents {
        std::map<std::string, Entry> Owned;
        std::map<std::string, Entry> Pending;
        int64_t Transactions = 0;
        bool operator==(const Contents&) const = default;
    };
    struct ReadResult {
        Contents Read;
        // Why the whole text was refused; empty when it was read.
        std::string Unreadable;
        // Entries (or the transaction count) left out for breaking the rules.
        size_t Malformed = 0;
    };

    static ReadResult Read(std::string_view text);
    static std::string Write(const Contents& contents);
};

} // namespace sdk
