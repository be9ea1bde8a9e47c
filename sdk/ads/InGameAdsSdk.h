#pragma once

#include "sdk/ads/InGameAd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
}

namespace sdk {

// Google Mobile Ads with its immersive in-game display module, as the game
// calls it. Answers arrive on the main thread.
class InGameAdsSdk {
public:
    enum class DisplayType { Canvas };
    struct AspectRatio {
        int Width = 1;
        int Height = 1;
    };
    struct AdValue {
        int64_t ValueMicros = 0;
        std::string CurrencyCode;
    };
    struct LoadCallbacks {
        std::function<void(std::shared_ptr<InGameAd>)> OnLoaded;
        std::function<void()> OnImpression;
        std::function<void(const AdValue&)> OnPaid;
        std::function<void(const std::string& message)> OnFailed;
    };

    virtual ~InGameAdsSdk() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void InitializeInGameAds(std::function<void()> onComplete) = 0;
    virtual void SetRenderingCamera(engine::Camera* camera) = 0;
    virtual void LoadAd(const std::string& adUnit, AspectRatio ratio, DisplayType type, bool immersiveVideo,
                        LoadCallbacks callbacks) = 0;
};

} // namespace sdk
