#include "sdk/remoteconfig/RemoteConfigStore.h"

#include "engine/core/JsonDepth.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::optional<RemoteConfigStore::Values> RemoteConfigStore::ParseDocument(std::string_view text, std::string& problem) {
    if (!engine::JsonWithinDepth(text, MaxDepth)) {
        problem = "the document is nested too deeply";
        return std::nullopt;
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problem = "the document is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        problem = "the document is not a JSON object";
        return std::nullopt;
    }
    Values values;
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
    if (auto it = active.find(key); it != active.end()) return {it->second, ConfigValue::ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ConfigValue::ValueSource::Default};
    return {};
}

} // namespace sdk
