#include "liveops/InGameEventsManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace InGameEvents {

void InGameEventsManager::Awake() {
    SingletonComponent<InGameEventsManager>::Awake();
    if (Instance() == this && GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

void InGameEventsManager::ApplyRemoteConfig(std::string_view remoteText) {
    _ignoreEventOfferIds.clear();
    if (remoteText.empty()) return;
    try {
        const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
        if (!json.is_array() && !json.is_object()) return;
        for (const auto& element : json) {
            std::string id = element.is_string() ? element.get<std::string>() : (element.is_null() ? "" : element.dump());
            if (!id.empty()) _ignoreEventOfferIds.push_back(std::move(id));
        }
    } catch (const std::exception& e) {
        _ignoreEventOfferIds.clear();
        engine::Log::Error(std::string("[InGameEventsManager] ApplyRemoteConfig: ") + e.what());
    }
}

bool InGameEventsManager::IsIgnored(std::string_view messageId) const {
    return std::find(_ignoreEventOfferIds.begin(), _ignoreEventOfferIds.end(), messageId) != _ignoreEventOfferIds.end();
}

} // namespace InGameEvents
