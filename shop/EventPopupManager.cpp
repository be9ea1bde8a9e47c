#include "shop/EventPopupManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

void EventPopupManager::ApplyRemoteConfig(std::string_view remoteText) {
    if (remoteText.empty()) return;
    _activeEvents.clear();
    try {
        const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
        if (!json.is_array() && !json.is_object()) return;
        for (const auto& child : json) {
            std::string text = child.is_string() ? child.get<std::string>() : (child.is_null() ? "" : child.dump());
            if (!text.empty()) _activeEvents.push_back(std::move(text));
        }
    } catch (const std::exception& e) {
        _activeEvents.clear();
        engine::Log::Error(std::string("[EventPopupManager] ApplyRemoteConfig: ") + e.what());
    }
}

void EventPopupManager::OnGameCompleted(GameMode mode, bool isWin) {
    ++gamePlayedCount;
    if (mode == GameMode::Mode9X9LevelBase && isWin) ++journeyLevelCompletedCount;
}
