#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

// GameAnalytics' start-up: it takes the ad-mediation revenue notices, then starts.
class GameAnalyticsManager : public engine::Component {
public:
    static GameAnalyticsManager* Instance() { return instance.Get(); }
    void Initialize();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    inline static engine::Weak<GameAnalyticsManager> instance;
};
