/*
 * Turns the sprite list into JSON text and back. Read checks from the outside in: the JSON limits,
 * the version, the list and its length, then each entry. The first failure sets the reason and
 * returns nothing, so a caller never gets a partial list. Write does no checking, so its entries
 * must already keep to the ranges and names Read accepts.
 */
#include "engine/render/SpriteSizesFormat.h"

#include "engine/core/BoundedJson.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace engine {

namespace {

using Json = nlohmann::json;

// The list is small: a few hundred short entries at most.
constexpr JsonLimits Limits{64 * 1024, 8};
constexpr size_t MaxNameLength = 96;

// A number with a fraction part, even 96.0, is parsed as floating point and gives nullopt here.
std::optional<int> WholeIn(const Json& value, int min, int max) {
    if (!value.is_number_integer()) return std::nullopt;
    // Unsigned values are capped before the cast; without that, 18446744073709551615 would turn
    // into -1 instead of staying too large.
    const int64_t number = value.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                                                      : value.get<int64_t>();
    if (number < min || number > max) return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

bool SpriteSizesFormat::IsSpriteFileName(std::string_view name) {
    // Five characters is the shortest name, one before ".svg". The suffix is case-sensitive, so
    // "a.SVG" is refused.
    if (name.size() < 5 || name.size() > MaxNameLength || !name.ends_with(".svg") || name.front() == '.') return false;
    // The character set below shuts out slashes but allows dots, so two in a row need their own
    // check.
    if (name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

std::string SpriteSizesFormat::Write(const std::vector<Entry>& entries) {
    Json sprites = Json::array();
    for (const Entry& e : entries)
        sprites.push_back({{"file", e.File}, {"width", e.Width}, {"height", e.Height}, {"age", e.Age}});
    Json root = {{"version", Version}, {"sprites", std::move(sprites)}};
    return root.dump(1) + "\n";
}

std::optional<std::vector<SpriteSizesFormat::Entry>> SpriteSizesFormat::Read(std::string_view text, std::string& reason) {
    JsonRead read = ReadBoundedJson(text, Limits);
    if (!read) {
        reason = read.Error;
        return std::nullopt;
    }
    const Json& root = *read.Value;
    // contains must come before the lookup: operator[] on a const object with a missing key is
    // undefined behaviour.
    if (!root.is_object() || !root.contains("version") || root["version"] != Version) {
        reason = "not a version " + std::to_string(Version) + " sprite list";
        return std::nullopt;
    }
    if (!root.contains("sprites") || !root["sprites"].is_array()) {
        reason = "no \"sprites\" list";
        return std::nullopt;
    }
    const Json& sprites = root["sprites"];
    if (sprites.size() > MaxEntries) {
        reason = "more than " + std::to_string(MaxEntries) + " sprites";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const Json& sprite : sprites) {
        // Each accepted sprite adds one entry, so the count so far is the zero-based position of
        // this one.
        const std::string at = "sprite " + std::to_string(entries.size());
        if (!sprite.is_object() || !sprite.contains("file") || !sprite["file"].is_string()) {
            reason = at + " has no file name";
            return std::nullopt;
        }
        Entry entry;
        entry.File = sprite["file"].get<std::string>();
        if (!IsSpriteFileName(entry.File)) {
            reason = at + " names no sprite file";
            return std::nullopt;
        }
        // A missing field and one out of range both end as nullopt and share one message. A side
        // of 0 is refused, while an age of 0 is valid.
        std::optional<int> width = sprite.contains("width") ? WholeIn(sprite["width"], 1, MaxSide) : std::nullopt;
        std::optional<int> height = sprite.contains("height") ? WholeIn(sprite["height"], 1, MaxSide) : std::nullopt;
        std::optional<int> age = sprite.contains("age") ? WholeIn(sprite["age"], 0, MaxAge) : std::nullopt;
        if (!width || !height || !age) {
            reason = at + " has no size and age in range";
            return std::nullopt;
        }
        entry.Width = *width;
        entry.Height = *height;
        entry.Age = *age;
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace engine
