#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The attribution SDK (Adjust) as the game calls it. Queries answer later on
// the main thread through their callback, exactly once.
class AdjustSdk {
public:
    struct Config {
        std::string AppToken;
        std::string Environment = "production";
        std::string LogLevel = "verbose";
        bool SendInBackground = false;
        bool LaunchDeferredDeeplink = false;
    };
    struct Event {
        std::string Token;
        std::vector<std::pair<std::string, std::string>> PartnerParameters;
    };
    struct AdRevenue {
        std::string Source;
        double Revenue = 0;
        std::string Currency;
        std::string Network;
        std::string AdUnit;
        std::string Placement;
    };
    struct PlayStoreSubscription {
        std::string Price;
        std::string Currency;
        std::string ProductId;
        std::string OrderId;
        std::string Signature;
        std::string PurchaseToken;
        // Unix seconds as decimal text.
        std::string PurchaseTime;
    };
    struct Attribution {
        std::string Network;
        std::string Campaign;
        std::string Adgroup;
        std::string Creative;
    };

    virtual ~AdjustSdk() = default;
    virtual void Start(const Config& config) = 0;
    virtual void TrackEvent(const Event& event) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
    virtual void TrackPlayStoreSubscription(const PlayStoreSubscription& subscription) = 0;
    // The device's attribution id; empty when the SDK has none.
    virtual void GetAdid(std::function<void(const std::string&)> onAnswer) = 0;
    // The install attribution; none when the SDK has none.
    virtual void GetAttribution(std::function<void(const std::optional<Attribution>&)> onAnswer) = 0;
    virtual void GetGoogleAdId(std::function<void(const std::string&)> onAnswer) = 0;
};

} // namespace sdk
