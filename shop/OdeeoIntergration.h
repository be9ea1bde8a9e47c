#pragma once

#include "foundation/GameMode.h"
#include "foundation/core/SingletonComponent.h"

#include <string>
#include <string_view>
#include <vector>

// Audio ads: starts the audio-ad SDK (never for players with ad removal),
// creates the icon ad and shows it at the start of every few runs. The app
// key and the icon placement are build settings (settings/ads.json
// "AudioAppKey", "AudioIconPlacementId").
class OdeeoIntergration : public SingletonComponent<OdeeoIntergration> {
public:
    enum class PlatformType { Android = 0, IOS = 1 };
    struct Config {
        PlatformType Platform = PlatformType::Android;
        std::string AppKey;
        std::string IconPlacementId;
    };
    struct PresentConfig {
        bool Enable = true;
        int Frequency = 3;
    };

    std::vector<Config> configs;
    PresentConfig presentConfig;
    int gameStartedCount = 0;

    // The remote JSON "OdeeoConfig"; empty keeps the rule, a broken text is logged and changes nothing.
    void ApplyRemoteConfig(std::string_view remoteText);
    void OnGameStarted(GameMode gameMode);
    bool ShowIconAd();
    void RemoveIconAd();

    const Config* GetConfig() const;
    std::string GetAppKey() const;
    PlatformType GetPlatform() const { return PlatformType::Android; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    std::string IconPlacement() const;
    uint64_t finishedId = 0;
    uint64_t failedId = 0;
};
