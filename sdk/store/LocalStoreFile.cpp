/*
 * Turns the text of the local store's save into maps of purchases and back. Read parses the text
 * and passes each section through ReadSection and ReadEntry, which keep the entries that hold to
 * the format and count the others, so one bad entry doesn't cost its neighbours. Write goes the
 * other way through EntryJson. The code here keeps no state between calls and leaves the disk to
 * its caller.
 */
#include "sdk/store/LocalStoreFile.h"

#include "engine/core/BoundedJson.h"

#include <limits>
#include <optional>

namespace sdk {
namespace {

using nlohmann::json;

const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

// A whole number in [min, max], without the foundation's reader (the SDK stand-ins sit below it).
std::optional<int64_t> Whole(const json* value, int64_t min, int64_t max) {
    // A number written as 1.0 is a float to the JSON library, so it is refused too.
    if (value == nullptr || !value->is_number_integer()) return std::nullopt;
    // The parser stores non-negative integers as unsigned. They are compared before the cast, so
    // 18446744073709551615 is refused instead of wrapping to -1. This branch compares with max
    // alone, so min must not be above 0.
    if (value->is_number_unsigned()) {
        const uint64_t whole = value->get<uint64_t>();
        if (whole > static_cast<uint64_t>(max)) return std::nullopt;
        return static_cast<int64_t>(whole);
    }
    const int64_t whole = value->get<int64_t>();
    if (whole < min || whole > max) return std::nullopt;
    return whole;
}

std::optional<LocalStoreFile::Entry> ReadEntry(const std::string& productId, const json& value, bool withType) {
    if (productId.empty() || !value.is_object()) return std::nullopt;
    const json* receipt = Member(value, "Receipt");
    const json* transaction = Member(value, "TransactionId");
    if (receipt == nullptr || !receipt->is_string() || transaction == nullptr || !transaction->is_string())
        return std::nullopt;
    const std::optional<int64_t> seconds =
        Whole(Member(value, "PurchaseUnixSeconds"), 0, std::numeric_limits<int64_t>::max());
    if (!seconds) return std::nullopt;
    LocalStoreFile::Entry entry;
    entry.Receipt = receipt->get<std::string>();
    entry.TransactionId = transaction->get<std::string>();
    entry.PurchaseUnixSeconds = *seconds;
    if (withType) {
        // The number is cast straight to ProductType, so this range has to follow the enum's
        // values; 3 is refused.
        const std::optional<int64_t> type = Whole(Member(value, "Type"), 0, 2);
        if (!type) return std::nullopt;
        entry.Type = static_cast<StoreSdk::ProductType>(*type);
    }
    return entry;
}

void ReadSection(const json* section, bool withType, std::map<std::string, LocalStoreFile::Entry>& out,
                 size_t& malformed) {
    if (section == nullptr) return;
    // A section of the wrong kind counts as one malformed entry, whatever it holds, while an
    // absent one is no error.
    if (!section->is_object()) {
        ++malformed;
        return;
    }
    for (auto it = section->begin(); it != section->end(); ++it) {
        if (std::optional<LocalStoreFile::Entry> entry = ReadEntry(it.key(), *it, withType)) out[it.key()] = *entry;
        else ++malformed;
    }
}

json EntryJson(const LocalStoreFile::Entry& entry, bool withType) {
    json out{{"Receipt", entry.Receipt},
             {"TransactionId", entry.TransactionId},
             {"PurchaseUnixSeconds", entry.PurchaseUnixSeconds}};
    // An owned entry is written without its type and so reads back with the default, Consumable.
    if (withType) out["Type"] = static_cast<int>(entry.Type);
    return out;
}

} // namespace

LocalStoreFile::ReadResult LocalStoreFile::Read(std::string_view text) {
    ReadResult result;
    engine::JsonRead parsed = engine::ReadBoundedJson(text);
    if (!parsed) {
        result.Unreadable = parsed.Error;
        return result;
    }
    const json& root = *parsed.Value;
    if (!root.is_object()) {
        result.Unreadable = "the file is not a JSON object";
        return result;
    }
    // One of the three names is enough to mark the newer layout. Without them the root itself is
    // read as the owned section, so {} gives empty contents and no malformed entries.
    const bool sectioned = root.contains("Owned") || root.contains("Pending") || root.contains("Transactions");
    if (!sectioned) {
        ReadSection(&root, false, result.Read.Owned, result.Malformed);
        return result;
    }
    ReadSection(Member(root, "Owned"), false, result.Read.Owned, result.Malformed);
    ReadSection(Member(root, "Pending"), true, result.Read.Pending, result.Malformed);
    if (const json* count = Member(root, "Transactions")) {
        if (std::optional<int64_t> transactions = Whole(count, 0, std::numeric_limits<int64_t>::max()))
            result.Read.Transactions = *transactions;
        else
            ++result.Malformed;
    }
    // Stray members are counted because Contents has no place for them, and writing it back would
    // lose them.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "Owned" && it.key() != "Pending" && it.key() != "Transactions") ++result.Malformed;
    return result;
}

std::string LocalStoreFile::Write(const Contents& contents) {
    json owned = json::object();
    for (const auto& [id, entry] : contents.Owned) owned[id] = EntryJson(entry, false);
    json pending = json::object();
    for (const auto& [id, entry] : contents.Pending) pending[id] = EntryJson(entry, true);
    // All three members are written even when empty, so the next Read finds the newer layout.
    return json{{"Owned", owned}, {"Pending", pending}, {"Transactions", contents.Transactions}}.dump();
}

} // namespace sdk
