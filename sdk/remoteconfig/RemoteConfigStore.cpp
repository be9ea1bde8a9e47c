/*
 * Parses a JSON document into keys and texts and moves such sets through the layers: SetFetched
 * stores one, Activate makes it active, and Get looks in the active set before the defaults. Sets
 * are replaced whole, not merged.
 */
#include "sdk/remoteconfig/RemoteConfigStore.h"

#include "engine/core/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::optional<RemoteConfigStore::Values> RemoteConfigStore::ParseDocument(std::string_view text, std::string& problem) {
    // MaxBytes equals the text's own size, so only the depth is limited here; callers must limit
    // the size.
    engine::JsonRead read = engine::ReadBoundedJson(text, {.MaxBytes = text.size(), .MaxDepth = MaxDepth});
    if (!read) {
        problem = read.Why == engine::JsonRead::Refusal::TooDeep ? "the document is nested too deeply"
                                                                : "the document is not JSON";
        return std::nullopt;
    }
    const nlohmann::json& root = *read.Value;
    if (!root.is_object()) {
        problem = "the document is not a JSON object";
        return std::nullopt;
    }
    Values values;
    // The number 5 is kept as "5" and null as "null"; the replace handler keeps dump from throwing
    // on invalid UTF-8.
    for (const auto& [key, value] : root.items())
        values[key] = value.is_string() ? value.get<std::string>()
                                       : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return values;
}

void RemoteConfigStore::SetFetched(Values values) {
    fetched = std::move(values);
    fetchedWaiting = true;
}

bool RemoteConfigStore::Activate() {
    if (!fetchedWaiting) return false;
    active = fetched;
    fetchedWaiting = false;
    return true;
}

ConfigValue RemoteConfigStore::Get(const std::string& key) const {
    // An empty remote text still wins over a default.
    if (auto it = active.find(key); it != active.end()) return {it->second, ConfigValue::ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ConfigValue::ValueSource::Default};
    return {};
}

} // namespace sdk
