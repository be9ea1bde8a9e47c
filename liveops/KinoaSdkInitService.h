#pragma once

#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "sdk/liveops/KinoaSdk.h"

#include <string>

// Starts the LiveOps SDK once. The game id and game token are build settings
// (settings/liveops.json "GameId", "GameToken").
class KinoaSdkInitService : public Common::Singleton<KinoaSdkInitService> {
public:
    bool IsInitialized = false;
    sdk::KinoaSdk::LogLevel LogLevel = sdk::KinoaSdk::LogLevel::Info;

    engine::Task<engine::Unit> InitializeAsync();
    static sdk::KinoaSdk::Settings BuildSettings(const std::string& gameId, const std::string& gameToken);
};
