#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace sdk {

// The audio-ad SDK (Odeeo) as the game calls it.
class AudioAdsSdk {
public:
    virtual ~AudioAdsSdk() = default;

    enum class IconPosition { BottomLeft };
    enum class IconSizing { Flexible };

    engine::Event<> OnInitializationFinished;
    engine::Event<int, const std::string&> OnInitializationFailed;

    virtual void RequestTrackingAuthorization() = 0;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void CreateAudioIconAd(const std::string& placementId) = 0;
    virtual bool IsAdAvailable(const std::string& placementId) const = 0;
    virtual void ShowAd(const std::string& placementId) = 0;
    virtual void RemoveAd(const std::string& placementId) = 0;
    // Pins the placement's icon to `rect` (an object of the game's screen) inside `canvas`.
    virtual void LinkIconToRect(const std::string& placementId, engine::GameObject& rect, IconPosition position,
                                engine::Canvas* canvas, IconSizing sizing) = 0;
};

} // namespace sdk
