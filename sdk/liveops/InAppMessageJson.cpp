/*
 * Converts in-app messages between JSON and the InAppMessage structs, in both directions. Reading
 * goes from ReadDocument through Read to small typed getters, which look members up with Member
 * and throw Refused on a wrong type, an overlong text or list, or a number out of range. Read is
 * where these are caught, so one bad member costs its own message and not the rest of the
 * document. The where argument carries the path of the current object into the error text. Write
 * leaves absent optional members out, so that Read finds them absent again.
 */
#include "sdk/liveops/InAppMessageJson.h"

#include "engine/core/BoundedJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace sdk {
namespace {

// Carries the reason a message is turned down from any depth of the helpers up to Read, which
// turns it into the error string. It stays inside this translation unit; callers of the class see
// no exception for a refused message.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An explicit JSON null counts as absent, so {"Name": null} and {} read the same in each getter
// built on this. The pointer returned points into object and is good only as long as that JSON
// value lives.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// Returns the same value it was given, so a caller can check and bind in one step. Call it before
// using the getters: a lookup by name in a JSON array or number finds nothing, and a wrong type
// would then pass as a set of missing members.
const nlohmann::json& Object(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) throw Refused(where + " is not an object");
    return value;
}

// A missing member gives an empty string, so the caller cannot tell it from "". Where that
// difference matters, use OptionalText.
std::string Text(const nlohmann::json& object, const char* name, const std::string& where) {
    const nlohmann::json* value = Member(object, name);
    if (value == nullptr) return {};
    if (!value->is_string()) throw Refused(where + "." + name + " is not text");
    std::string text = value->get<std::string>();
    // The length is counted in bytes of UTF-8, not in characters. A text of exactly 4096 bytes is
    // still taken, 4097 is refused.
    if (text.size() > InAppMessageJson::MaxTextLength) throw Refused(where + "." + name + " is too long");
    return text;
}

// Keeps absent and empty apart: no member or null gives nullopt, while "" gives an optional that
// holds an empty string. Type and length checks are left to Text.
std::optional<std::string> OptionalText(const nlohmann::json& object, const char* name, const std::string& where) {
    if (Member(object, name) == nullptr) return std::nullopt;
    return Text(object, name, where);
}

// Accepts integers and also floating-point numbers without a fraction, since some JSON writers put
// 5 as 5.0 or 1000 as 1e3. So 5.0 reads as 5 and 5.5 is refused. The fallback stands in only for
// an absent member, not for one of the wrong type.
int64_t Whole(const nlohmann::json& object, const char* name, const std::string& where, int64_t fallback = 0) {
    const nlohmann::json* value = Member(object, name);
    if (value == nullptr) return fallback;
    if (value->is_number_integer()) {
        // The parser stores non-negative integers as unsigned, and get<int64_t> converts without a
        // range check. Without this test 9223372036854775808 would come out as a negative number.
        if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw Refused(where + "." + name + " is out of range");
        return value->get<int64_t>();
    }
    if (value->is_number_float()) {
        // Finiteness, no fraction and range are all tested before the cast, because casting a
        // double that does not fit into int64_t is undefined behaviour.
        const double number = value->get<double>();
        // 2^63 itself does not fit; the bounds are exact doubles.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9223372036854775808.0 &&
            number < 9223372036854775808.0)
            return static_cast<int64_t>(number);
    }
    throw Refused(where + "." + name + " is not a whole number");
}

// Takes integers as well as fractions and returns them as double; an absent member reads as 0.
double Number(const nlohmann::json& object, const char* name, const std::string& where) {
    const nlohmann::json* value = Member(object, name);
    if (value == nullptr) return 0;
    if (!value->is_number() || !std::isfinite(value->get<double>())) throw Refused(where + "." + name + " is not a number");
    return value->get<double>();
}

// Only true and false are taken. 0, 1 and "true" refuse the message instead of being converted.
bool Flag(const nlohmann::json& object, const char* name, const std::string& where, bool fallback) {
    const nlohmann::json* value = Member(object, name);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) throw Refused(where + "." + name + " is not true or false");
    return value->get<bool>();
}

// Returns null for an absent list, which callers treat like an empty one by skipping their loop.
// The size is checked before an entry is read, so an oversized list is refused without building
// its elements.
const nlohmann::json* List(const nlohmann::json& object, const char* name, const std::string& where) {
    const nlohmann::json* value = Member(object, name);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) throw Refused(where + "." + name + " is not a list");
    if (value->size() > InAppMessageJson::MaxElements) throw Refused(where + "." + name + " has too many entries");
    return value;
}

// Unlike the other members, the values are taken as they are, with no check of type or text
// length; only the number of fields is limited. Fields come out sorted by name, because a
// nlohmann::json object keeps its keys in order, not in the order of the source text.
InAppCustomFields Fields(const nlohmann::json& object, const std::string& where) {
    InAppCustomFields fields;
    const nlohmann::json* value = Member(object, "CustomFields");
    if (value == nullptr) return fields;
    if (!value->is_object()) throw Refused(where + ".CustomFields is not an object");
    if (value->size() > InAppMessageJson::MaxElements) throw Refused(where + ".CustomFields has too many entries");
    for (auto it = value->begin(); it != value->end(); ++it) fields.emplace_back(it.key(), it.value());
    return fields;
}

// A missing picture is fine and gives nullopt, but a picture that is there must have a known
// content type, or the whole message is refused. The names are case-sensitive.
std::optional<InAppPicture> Picture(const nlohmann::json& object, const std::string& where) {
    const nlohmann::json* value = Member(object, "Picture");
    if (value == nullptr) return std::nullopt;
    const auto& picture = Object(*value, where + ".Picture");
    InAppPicture out;
    const std::string type = Text(picture, "ContentType", where + ".Picture");
    // WebUrl is the default, so {"Content": "x"} reads as a web picture.
    if (type.empty() || type == "WebUrl") out.Type = InAppPicture::ContentType::WebUrl;
    else if (type == "Base64") out.Type = InAppPicture::ContentType::Base64;
    else if (type == "Resource") out.Type = InAppPicture::ContentType::Resource;
    else throw Refused(where + ".Picture.ContentType is unknown");
    out.Content = Text(picture, "Content", where + ".Picture");
    return out;
}

// A name that is not in the table, the empty one included, gives Unknown instead of a refusal. A
// message with a newer kind of click therefore still loads.
InAppClickConfig::Kind ClickKind(const std::string& name) {
    using K = InAppClickConfig::Kind;
    // Keep this table in step with the switch in ClickName. A kind listed only here would be read
    // properly but written as "Unknown", and would be lost on the next read.
    static const std::pair<const char*, K> kinds[] = {
        {"WebLink", K::WebLink},         {"DeepLink", K::DeepLink},     {"Close", K::Close},
        {"CollectResource", K::CollectResource}, {"SoftBilling", K::SoftBilling}, {"Billing", K::Billing},
        {"ShowAd", K::ShowAd},           {"PromiseRewards", K::PromiseRewards}, {"UpdateAppVersion", K::UpdateAppVersion}};
    for (const auto& [text, kind] : kinds)
        if (name == text) return kind;
    return K::Unknown;
}

// The reverse of ClickKind. The switch has no default, so that a compiler can warn when a new kind
// has no case.
const char* ClickName(InAppClickConfig::Kind kind) {
    using K = InAppClickConfig::Kind;
    switch (kind) {
    case K::WebLink: return "WebLink";
    case K::DeepLink: return "DeepLink";
    case K::Close: return "Close";
    case K::CollectResource: return "CollectResource";
    case K::SoftBilling: return "SoftBilling";
    case K::Billing: return "Billing";
    case K::ShowAd: return "ShowAd";
    case K::PromiseRewards: return "PromiseRewards";
    case K::UpdateAppVersion: return "UpdateAppVersion";
    case K::Unknown: break;
    }
    return "Unknown";
}

InAppCustomButton Button(const nlohmann::json& value, const std::string& where) {
    const auto& object = Object(value, where);
    InAppCustomButton button;
    button.Id = Text(object, "Id", where);
    button.Label = Text(object, "Label", where);
    // An optional group is set as soon as its object is there, even if it is empty: "Packages": {}
    // gives packages with four empty ids, and no Packages at all leaves the optional unset.
    if (const nlohmann::json* packages = Member(object, "Packages")) {
        const auto& p = Object(*packages, where + ".Packages");
        button.Packages = InAppPackages{Text(p, "AndroidPackageID", where), Text(p, "AndroidDiscountPackageID", where),
                                        Text(p, "IosPackageID", where), Text(p, "IosDiscountPackageID", where)};
    }
    // A click without a Type is kept, with the kind Unknown, because Text gives "" and ClickKind
    // finds no match for it.
    if (const nlohmann::json* click = Member(object, "Click")) {
        const auto& c = Object(*click, where + ".Click");
        button.Click = InAppClickConfig{ClickKind(Text(c, "Type", where + ".Click")), Text(c, "Link", where + ".Click")};
    }
    if (const nlohmann::json* resources = List(object, "Resources", where)) {
        for (const auto& entry : *resources) {
            const auto& r = Object(entry, where + ".Resources[]");
            button.Resources.push_back(
                {Text(r, "ResourceKey", where), Whole(r, "Amount", where + ".Resources[]"), Text(r, "Body", where)});
        }
    }
    button.CustomFields = Fields(object, where);
    return button;
}

// Builds the template from the Data object itself; there is no nested template object. Entries
// keep the order of their lists. An exception from any entry leaves this function too, so no
// template is returned with some of its buttons or images dropped.
InAppCustomTemplateData Template(const nlohmann::json& data, const std::string& where) {
    InAppCustomTemplateData out;
    out.TemplateKey = Text(data, "TemplateKey", where);
    if (const nlohmann::json* buttons = List(data, "Buttons", where))
        for (const auto& entry : *buttons) out.Buttons.push_back(Button(entry, where + ".Buttons[]"));
    if (const nlohmann::json* images = List(data, "Images", where)) {
        for (const auto& entry : *images) {
            const auto& image = Object(entry, where + ".Images[]");
            out.Images.push_back({Text(image, "Id", where), Picture(image, where + ".Images[]"), Fields(image, where)});
        }
    }
    if (const nlohmann::json* texts = List(data, "Texts", where)) {
        for (const auto& entry : *texts) {
            const auto& text = Object(entry, where + ".Texts[]");
            // Content stays optional here, so a text slot with no content differs from one that is
            // set to the empty string.
            out.Texts.push_back({Text(text, "Id", where), OptionalText(text, "Content", where), Fields(text, where)});
        }
    }
    return out;
}

// Starts from an empty object and not from a null value, so no fields are written as {}. If a name
// occurs twice in the list, the later value replaces the earlier one.
nlohmann::json WriteFields(const InAppCustomFields& fields) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : fields) out[name] = value;
    return out;
}

nlohmann::json WritePicture(const InAppPicture& picture) {
    return {{"ContentType", NameOf(picture.Type)}, {"Content", picture.Content}};
}

} // namespace

// Builds the message step by step and returns it only when each part has been read. On failure it
// returns nullopt and puts the reason in error; on success error is left as it was, so test the
// returned optional and not the string.
std::optional<InAppMessage> InAppMessageJson::Read(const nlohmann::json& json, std::string& error) {
    try {
        const auto& object = Object(json, "message");
        InAppMessage message;
        message.Uuid = Text(object, "Uuid", "message");
        message.MessageId = Text(object, "MessageId", "message");
        // Text gives "" for a missing member, so this one test covers missing, null and empty ids
        // alike.
        if (message.Uuid.empty() || message.MessageId.empty()) throw Refused("message has no Uuid or MessageId");
        message.Name = Text(object, "Name", "message");
        // Read in 64 bits first and narrowed after the check. An Order of 3000000000 is refused
        // here, where a direct cast to int32_t would change its value.
        const int64_t order = Whole(object, "Order", "message");
        if (order < std::numeric_limits<int32_t>::min() || order > std::numeric_limits<int32_t>::max())
            throw Refused("message.Order is out of range");
        message.Order = static_cast<int32_t>(order);
        if (const nlohmann::json* data = Member(object, "Data")) {
            const auto& d = Object(*data, "message.Data");
            const std::string kind = Text(d, "Type", "message.Data");
            // Data without a Type is read as a custom template. For another kind only its name is
            // kept in DataKind and the rest of Data is not stored, so Write can give back no more
            // than the Type.
            if (kind.empty() || kind == "CustomTemplate") message.CustomTemplate = Template(d, "message.Data");
            else message.DataKind = kind;
        }
        if (const nlohmann::json* capping = Member(object, "Capping")) {
            const auto& c = Object(*capping, "message.Capping");
            // Set before the limit is looked up, so "Capping": {} reads as capping without a
            // limit, which is not the same as no capping.
            message.Capping.emplace();
            if (const nlohmann::json* limit = Member(c, "EligibilityLimit")) {
                const auto& l = Object(*limit, "message.Capping.EligibilityLimit");
                message.Capping->EligibilityLimit =
                    InAppEligibilityLimit{Whole(l, "Actual", "message.Capping"), Whole(l, "Total", "message.Capping")};
            }
        }
        if (const nlohmann::json* score = Member(object, "ProgressionScore")) {
            const auto& s = Object(*score, "message.ProgressionScore");
            message.ProgressionScore =
                InAppProgressionScore{Number(s, "Current", "message.ProgressionScore"), Number(s, "Total", "message.ProgressionScore")};
        }
        if (const nlohmann::json* extra = List(object, "Extra", "message")) {
            for (const auto& entry : *extra) {
                const auto& field = Object(entry, "message.Extra[]");
                message.Extra.push_back({Text(field, "Name", "message.Extra[]"), Text(field, "Value", "message.Extra[]")});
            }
        }
        if (const nlohmann::json* timer = Member(object, "CountdownTimer")) {
            const auto& t = Object(*timer, "message.CountdownTimer");
            // A timer that does not mention IsVisible is shown.
            message.CountdownTimer = InAppCountdownTimer{Whole(t, "EndTimestamp", "message.CountdownTimer"),
                                                         Flag(t, "IsVisible", "message.CountdownTimer", true)};
        }
        if (const nlohmann::json* icon = Member(object, "LobbyIcon")) {
            const auto& i = Object(*icon, "message.LobbyIcon");
            message.LobbyIcon = InAppLobbyIcon{Picture(i, "message.LobbyIcon"), Text(i, "Text", "message.LobbyIcon")};
        }
        if (const nlohmann::json* command = Member(object, "Command")) {
            const auto& c = Object(*command, "message.Command");
            message.Command = InAppCommand{Text(c, "Type", "message.Command")};
        }
        return message;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The counterpart of Read, using the same member names; a member added to one has to be added to
// the other. nlohmann turns a braced list into an object when each element is a pair that starts
// with a string, which is what the nested braces here rely on.
nlohmann::json InAppMessageJson::Write(const InAppMessage& message) {
    nlohmann::json out = {{"Uuid", message.Uuid}, {"MessageId", message.MessageId}, {"Name", message.Name}, {"Order", message.Order}};
    if (message.CustomTemplate) {
        const auto& t = *message.CustomTemplate;
        nlohmann::json data = {{"Type", "CustomTemplate"}, {"TemplateKey", t.TemplateKey}};
        // Created as arrays up front, so that a template without buttons, images or texts writes
        // [] for them and not null.
        nlohmann::json buttons = nlohmann::json::array(), images = nlohmann::json::array(), texts = nlohmann::json::array();
        for (const auto& b : t.Buttons) {
            nlohmann::json button = {{"Id", b.Id}, {"Label", b.Label}, {"CustomFields", WriteFields(b.CustomFields)}};
            if (b.Packages)
                button["Packages"] = {{"AndroidPackageID", b.Packages->AndroidPackageID},
                                      {"AndroidDiscountPackageID", b.Packages->AndroidDiscountPackageID},
                                      {"IosPackageID", b.Packages->IosPackageID},
                                      {"IosDiscountPackageID", b.Packages->IosDiscountPackageID}};
            if (b.Click) button["Click"] = {{"Type", ClickName(b.Click->Type)}, {"Link", b.Click->Link}};
            nlohmann::json resources = nlohmann::json::array();
            for (const auto& r : b.Resources)
                resources.push_back({{"ResourceKey", r.ResourceKey}, {"Amount", r.Amount}, {"Body", r.Body}});
            button["Resources"] = resources;
            buttons.push_back(std::move(button));
        }
        for (const auto& i : t.Images) {
            nlohmann::json image = {{"Id", i.Id}, {"CustomFields", WriteFields(i.CustomFields)}};
            if (i.Picture) image["Picture"] = WritePicture(*i.Picture);
            images.push_back(std::move(image));
        }
        for (const auto& x : t.Texts) {
            nlohmann::json text = {{"Id", x.Id}, {"CustomFields", WriteFields(x.CustomFields)}};
            if (x.Content) text["Content"] = *x.Content;
            texts.push_back(std::move(text));
        }
        data["Buttons"] = buttons;
        data["Images"] = images;
        data["Texts"] = texts;
        out["Data"] = std::move(data);
    } else if (!message.DataKind.empty()) {
        out["Data"] = {{"Type", message.DataKind}};
    }
    if (message.Capping) {
        // Written even without a limit, so that empty capping survives a round trip.
        out["Capping"] = nlohmann::json::object();
        if (const auto& limit = message.Capping->EligibilityLimit)
            out["Capping"]["EligibilityLimit"] = {{"Actual", limit->Actual}, {"Total", limit->Total}};
    }
    if (message.ProgressionScore)
        out["ProgressionScore"] = {{"Current", message.ProgressionScore->Current}, {"Total", message.ProgressionScore->Total}};
    // An empty list is left out, which loses nothing: Read gives an empty Extra for a missing list
    // as well.
    if (!message.Extra.empty()) {
        out["Extra"] = nlohmann::json::array();
        for (const auto& field : message.Extra) out["Extra"].push_back({{"Name", field.Name}, {"Value", field.Value}});
    }
    if (message.CountdownTimer)
        out["CountdownTimer"] = {{"EndTimestamp", message.CountdownTimer->EndTimestamp},
                                 {"IsVisible", message.CountdownTimer->IsVisible}};
    if (message.LobbyIcon) {
        out["LobbyIcon"] = {{"Text", message.LobbyIcon->Text}};
        if (message.LobbyIcon->Picture) out["LobbyIcon"]["Picture"] = WritePicture(*message.LobbyIcon->Picture);
    }
    if (message.Command) out["Command"] = {{"Type", message.Command->Type}};
    return out;
}

// Appends to errors without clearing it, so the caller may gather reasons from several documents.
// Good messages keep their order in the document.
std::vector<InAppMessage> InAppMessageJson::ReadDocument(std::string_view text, std::vector<std::string>& errors) {
    std::vector<InAppMessage> messages;
    engine::JsonRead read = engine::ReadBoundedJson(text);
    if (!read) {
        errors.push_back(read.Error);
        return messages;
    }
    // Points into read.Value, so read has to stay alive until the loop is done.
    const nlohmann::json* list = &*read.Value;
    if (list->is_object()) {
        auto it = list->find("Messages");
        // An object without Messages is a valid empty document and adds no error. "Messages": null
        // is found, is not an array, and does add one.
        if (it == list->end()) return messages;
        list = &*it;
    }
    if (!list->is_array()) {
        errors.push_back("the messages are not a list");
        return messages;
    }
    for (const auto& entry : *list) {
        // Counts the messages accepted so far, not the entries seen, so refused entries do not use
        // up the limit. With 256 good entries the loop simply ends; a 257th entry adds the error
        // and stops it.
        if (messages.size() == MaxMessages) {
            errors.push_back("more than " + std::to_string(MaxMessages) + " messages; the rest are left out");
            break;
        }
        std::string error;
        if (auto message = Read(entry, error)) messages.push_back(std::move(*message));
        else errors.push_back(error);
    }
    return messages;
}

} // namespace sdk
