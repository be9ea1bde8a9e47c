/*
 * Turns a parsed JSON document into a template tree, checking each value it looks up on the way.
 * Read starts at the root; ReadNode reads one node, its components through ReadComponent, then its
 * children by recursion, with one node count shared by the whole tree. The small typed getters
 * give a fallback for an absent key and throw a Refusal for a value of the wrong type or range.
 * Read is the single place that catches, so a caller gets either a complete template or a reason,
 * not a partial tree. Keys that are not looked up pass unnoticed.
 */
#include "offers/package/Assets/OfferTemplateReader.h"

#include <cmath>
#include <stdexcept>

namespace Pemrak::ExternalOffers::Assets {

namespace {

using Kind = OfferTemplate::Kind;
using Json = nlohmann::json;

// Carries the reason for refusing a template up to Read. Being its own type, it lets Read catch
// refusals without also swallowing unrelated errors such as a failed allocation.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Names match exactly, including case. The map is built on the first call and lives on, so
// iterators into it stay valid.
const std::map<std::string, Kind>& Kinds() {
    static const std::map<std::string, Kind> kinds = {
        {"Image", Kind::Image},
        {"Text", Kind::Text},
        {"Button", Kind::Button},
        {"CanvasGroup", Kind::CanvasGroup},
        {"HorizontalLayout", Kind::HorizontalLayout},
        {"VerticalLayout", Kind::VerticalLayout},
        {"OfferPopup", Kind::OfferPopup},
        {"OfferRewardItem", Kind::OfferRewardItem},
        {"OfferWidget", Kind::OfferWidget},
    };
    return kinds;
}

// The reference fields each kind may name.
const std::vector<std::string>& ReferenceFields(Kind kind) {
    // Static, because the function returns references that must outlive the call.
    static const std::vector<std::string> none;
    static const std::vector<std::string> popup = {"panel", "close_button", "cta_button", "reward_template"};
    static const std::vector<std::string> reward = {"icon", "amount"};
    static const std::vector<std::string> widget = {"button"};
    switch (kind) {
    case Kind::OfferPopup: return popup;
    case Kind::OfferRewardItem: return reward;
    case Kind::OfferWidget: return widget;
    // An empty list makes the reference loop in ReadComponent do nothing for these kinds.
    default: return none;
    }
}

// Accepts ASCII letters, digits, "_" and "-", and "/" for paths. The limit is 64 bytes for a name
// and 64 * 8 = 512 for a path, which matches the limit ReadComponent puts on reference fields.
bool IsName(const std::string& name, bool allowSlash) {
    if (name.empty() || name.size() > 64 * (allowSlash ? 8 : 1)) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              (allowSlash && c == '/')))
            return false;
    return true;
}

// The limit counts UTF-8 bytes, not characters: 400 bytes hold only 200 two-byte letters. An
// explicit null is present but not a string, so it is refused instead of taking the fallback.
std::string Text(const Json& object, const char* key, size_t maxLength, const std::string& fallback = {}) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_string()) throw Refusal(std::string("\"") + key + "\" is not text");
    std::string value = found->get<std::string>();
    if (value.size() > maxLength) throw Refusal(std::string("\"") + key + "\" is too long");
    return value;
}

// Both bounds are inclusive and are compared as double, before narrowing, so the cast to float
// sees only values inside the range. The fallback itself is not checked.
float Number(const Json& object, const char* key, float fallback, float min, float max) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) throw Refusal(std::string("\"") + key + "\" is not a number");
    const double value = found->get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(value) || value < min || value > max) throw Refusal(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(value);
}

bool Flag(const Json& object, const char* key, bool fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_boolean()) throw Refusal(std::string("\"") + key + "\" is not true or false");
    return found->get<bool>();
}

// Both numbers share one range. The array size is tested before the elements, because indexing a
// const JSON array past its end is undefined.
engine::Vector2 Pair(const Json& object, const char* key, engine::Vector2 fallback, float min, float max) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number())
        throw Refusal(std::string("\"") + key + "\" is not a pair of numbers");
    const double x = (*found)[0].get<double>();
    const double y = (*found)[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || x < min || x > max || y < min || y > max)
        throw Refusal(std::string("\"") + key + "\" is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#FF8000" gives the bytes 255, 128, 0 and 255.
engine::Color ColorOf(const Json& object, engine::Color fallback) {
    auto found = object.find("color");
    if (found == object.end()) return fallback;
    // A value that is not a string becomes empty text here and then fails the length test with the
    // same message.
    const std::string text = found->is_string() ? found->get<std::string>() : std::string();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw Refusal("\"color\" is not #RRGGBB or #RRGGBBAA");
    // Alpha starts at 255, so the short form without alpha digits is opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Each pass reads the two digits after index i: i = 0, 2, 4 fill red, green and blue, and i =
    // 6 fills alpha in the nine-character form.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexValue(text[i + 1]);
        const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) throw Refusal("\"color\" is not #RRGGBB or #RRGGBBAA");
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return engine::Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Reads only the settings that belong to the kind; a setting of another kind is ignored.
// References are checked for their spelling, not for whether such a node exists.
OfferTemplate::Component ReadComponent(const Json& json) {
    if (!json.is_object()) throw Refusal("a component is not an object");
    const std::string kindName = Text(json, "kind", 40);
    auto kind = Kinds().find(kindName);
    if (kind == Kinds().end()) throw Refusal("unknown component kind \"" + kindName + "\"");
    OfferTemplate::Component c;
    c.Type = kind->second;
    switch (c.Type) {
    case Kind::Image:
        c.Sprite = Text(json, "sprite", 64);
        if (!c.Sprite.empty() && !IsName(c.Sprite, false)) throw Refusal("\"sprite\" is not a sprite name");
        c.Sliced = Flag(json, "sliced", false);
        // The default depends on the line above: a sliced image does not keep its aspect unless
        // the document asks for it, any other image does.
        c.PreserveAspect = Flag(json, "preserve_aspect", !c.Sliced);
        c.RaycastTarget = Flag(json, "raycast", true);
        c.Color = ColorOf(json, engine::Color::White());
        break;
    case Kind::Text:
        c.Text = Text(json, "text", OfferTemplateReader::MaxTextLength);
        c.FontSize = Number(json, "font_size", 40, 8, 200);
        c.Bold = Flag(json, "bold", false);
        c.WordWrap = Flag(json, "wrap", true);
        c.Color = ColorOf(json, engine::Color::White());
        break;
    case Kind::CanvasGroup: c.Alpha = Number(json, "alpha", 1, 0, 1); break;
    case Kind::HorizontalLayout:
    case Kind::VerticalLayout: c.Spacing = Number(json, "spacing", 0, 0, 500); break;
    case Kind::OfferPopup:
        c.AnimationDuration = Number(json, "animation_duration", 0.25f, 0, 5);
        c.ScaleAnimation = Flag(json, "scale_animation", true);
        break;
    // The remaining kinds have no settings of their own, at most references.
    default: break;
    }
    for (const std::string& field : ReferenceFields(c.Type)) {
        std::string path = Text(json, field.c_str(), 512);
        // An unset reference shows as a missing map entry, not as an empty path.
        if (path.empty()) continue;
        if (!IsName(path, true)) throw Refusal("\"" + field + "\" is not a node path");
        c.References[field] = std::move(path);
    }
    return c;
}

// The depth belongs to one branch, while the count is passed by reference and covers the whole
// tree.
OfferTemplate::Node ReadNode(const Json& json, size_t depth, size_t& count) {
    if (!json.is_object()) throw Refusal("a node is not an object");
    // Tested before any child is read, which bounds the recursion. The root has depth 0, so depth
    // 12 is still accepted.
    if (depth > OfferTemplateReader::MaxNodeDepth) throw Refusal("nodes nested too deep");
    if (++count > OfferTemplateReader::MaxNodes) throw Refusal("more than " + std::to_string(OfferTemplateReader::MaxNodes) + " nodes");
    OfferTemplate::Node node;
    node.Name = Text(json, "name", 64, "Node");
    if (!IsName(node.Name, false)) throw Refusal("\"name\" is not a node name");
    node.Active = Flag(json, "active", true);
    node.Stretch = Flag(json, "stretch", false);
    const float extent = OfferTemplateReader::MaxExtent;
    // Positions may be negative, sizes may not.
    node.Position = Pair(json, "position", {0, 0}, -extent, extent);
    node.Size = Pair(json, "size", {100, 100}, 0, extent);
    if (auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) throw Refusal("\"components\" is not a list");
        for (const Json& component : *components) node.Components.push_back(ReadComponent(component));
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) throw Refusal("\"children\" is not a list");
        for (const Json& child : *children) node.Children.push_back(ReadNode(child, depth + 1, count));
    }
    return node;
}

} // namespace

// On success the problem text is left as the caller passed it.
std::optional<OfferTemplate> OfferTemplateReader::Read(const nlohmann::json& document, std::string& problem) {
    try {
        // The const index operator below needs the key to exist, so it is checked first.
        if (!document.is_object() || !document.contains("root")) throw Refusal("no \"root\" node");
        OfferTemplate read;
        // The template's own counter serves as the running count.
        read.Root = ReadNode(document["root"], 0, read.NodeCount);
        return read;
    } catch (const Refusal& refusal) {
        problem = refusal.what();
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();
    }
    return std::nullopt;
}

} // namespace Pemrak::ExternalOffers::Assets
