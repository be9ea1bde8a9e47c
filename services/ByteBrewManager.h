#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "services/AnalyticsParameters.h"

#include <string>

// ByteBrew's share of analytics: events go to the SDK at once; user
// attributes wait, each in a routine on this object, until the SDK reports
// itself initialised.
class ByteBrewManager : public engine::Component {
public:
    static ByteBrewManager* Instance() { return instance.Get(); }

    static void SetUserProperty(const std::string& name, const std::string& property);
    // "key=value;" for every entry in order; empty for no entries.
    static std::string ParseEventValues(const AnalyticsParameters& parameters);
    static void LogPurchase(const std::string& currency, double amount, const std::string& itemId,
                            const std::string& category);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    engine::Routine WaitInitAndSetAttribute(std::string name, std::string property);

    inline static engine::Weak<ByteBrewManager> instance;
};
