/*
 * Reads the game id and token from the build settings and starts the SDK with them, passing the
 * SDK's outcome on through the returned task. A flag keeps later calls from starting it again.
 */
#include "liveops/KinoaSdkInitService.h"

#include "engine/core/Log.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"

sdk::KinoaSdk::Settings KinoaSdkInitService::BuildSettings(const std::string& gameId, const std::string& gameToken) {
    sdk::KinoaSdk::Settings settings;
    settings.GameId = gameId;
    settings.GameToken = gameToken;
    settings.PersonalDataAllowed = true;
    settings.Network = {30, true, true, 3, 5, 60};
    settings.TickEvents = false;
    settings.EventSecurityValidation = true;
    settings.ServiceTime = true;
    settings.LanguageAutoResolving = false;
    return settings;
}

engine::Task<engine::Unit> KinoaSdkInitService::InitializeAsync() {
    // A repeated call gets a completed task at once, even while the first start is still running.
    if (IsInitialized) return engine::Task<engine::Unit>::FromResult({});
    auto settings = sdk::SdkSettings::Load("liveops");
    const std::string gameId = sdk::SdkSettings::Text(settings, "GameId");
    const std::string gameToken = sdk::SdkSettings::Text(settings, "GameToken");
    if (gameId.empty() || gameToken.empty()) {
        engine::Log::Error("GameID or GameToken is not set.");
        // Missing settings end in a log line, not a failed task; the flag stays false, so a later
        // call reads the settings again.
        return engine::Task<engine::Unit>::FromResult({});
    }
    // Set before the SDK answers: it means the start was requested, not that it succeeded.
    IsInitialized = true;
    auto& kinoa = sdk::SdkRegistry::Kinoa();
    kinoa.SetLogLevel(LogLevel);
    engine::TaskSource<engine::Unit> source;
    kinoa.InitializeAsync(BuildSettings(gameId, gameToken)).Then([source](const auto& task) mutable {
        if (task.Failed()) source.TrySetError(task.Error());
        else source.TrySetResult({});
    });
    return source.GetTask();
}
