/*
 * Builds a JSON tree from parser events, so that whatever came before an error survives. Parse
 * hands the text to the library's SAX parser, which calls SalvagingBuilder for each token. The
 * handlers go through Open, Close and Add, and Place writes each value straight into the result's
 * Root. A handler that returns false stops the parse.
 */
#include "foundation/userdata/PartialJsonReader.h"

#include <vector>

namespace {
using Json = nlohmann::json;

// Builds the tree from parser events; on an error it stops and keeps the tree.
class SalvagingBuilder {
public:
    explicit SalvagingBuilder(Json& root) : root(root) {}

    bool null() { return Add(nullptr, false); }
    bool boolean(bool value) { return Add(value, false); }
    bool number_integer(Json::number_integer_t value) { return Add(value, true); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value, true); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value, true); }
    bool string(Json::string_t& value) { return Add(std::move(value), false); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value)), false); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    // Only remembers the name; the member appears once its value arrives, so a cut right after a
    // key leaves no empty member. A key also proves that the number before it was complete, hence
    // the cleared flag.
    bool key(Json::string_t& value) {
        pendingKey = std::move(value);
        lastWasNumber = false;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // In [1,23 cut at that point, 23 may be the start of a longer number, so [1] is kept. In
        // [1,true the last value stays.
        if (lastWasNumber) DropLast();
        message = error.what();
        failed = true;
        return false;
    }

    bool Failed() const { return failed; }
    const std::string& Message() const { return message; }

private:
    bool Open(Json value) {
        // With 64 containers open, the next one is refused. Returning false ends the parse without
        // a parse_error call, so the message and the flag are set here.
        if (open.size() >= PartialJsonReader::MaxDepth) {
            message = "nesting deeper than " + std::to_string(PartialJsonReader::MaxDepth);
            failed = true;
            return false;
        }
        Json* placed = Place(std::move(value));
        if (placed == nullptr) return false;
        open.push_back(placed);
        lastWasNumber = false;
        return true;
    }

    bool Close() {
        if (!open.empty()) open.pop_back();
        lastWasNumber = false;
        return true;
    }

    bool Add(Json value, bool isNumber) {
        if (Place(std::move(value)) == nullptr) return false;
        lastWasNumber = isNumber;
        return true;
    }

    // Puts a value where the parser is: the root, the end of a list or the pending key of an object.
    Json* Place(Json value) {
        if (open.empty()) {
            if (rootSet) return nullptr;
            rootSet = true;
            root = std::move(value);
            return &root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key keeps its last value, as a DOM parse would.
        auto& members = parent.get_ref<Json::object_t&>();
        return &members.insert_or_assign(pendingKey, std::move(value)).first->second;
    }

    // While lastWasNumber is true no further key has arrived, so pendingKey still names the number
    // to remove.
    void DropLast() {
        if (open.empty()) {
            root = nullptr;
            return;
        }
        Json& parent = *open.back();
        if (parent.is_array() && !parent.empty()) parent.erase(parent.size() - 1);
        else if (parent.is_object()) parent.erase(pendingKey);
    }

    Json& root;
    // The containers still open, outermost first. The pointers stay good because only the
    // innermost container grows; a parent gets no new elements while its child is open.
    std::vector<Json*> open;
    std::string pendingKey;
    std::string message;
    bool rootSet = false;
    bool lastWasNumber = false;
    bool failed = false;
};
} // namespace

PartialJsonReader::Result PartialJsonReader::Parse(std::string_view text) {
    Result result;
    SalvagingBuilder builder(result.Root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const std::exception& error) {
        // The parser reports through parse_error; anything thrown past it still ends the read.
        result.Error = error.what();
        // Root keeps what was built so far, and Complete keeps its default of false.
        return result;
    }
    result.Complete = ok && !builder.Failed();
    if (!result.Complete) result.Error = builder.Message().empty() ? "invalid JSON" : builder.Message();
    return result;
}
