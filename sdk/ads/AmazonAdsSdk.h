#pragma once

#include <functional>
#include <string>

namespace sdk {

// The Amazon pre-bid SDK. A request answers once, with a response or an
// error; both are opaque texts that the game hands to the mediation unit.
class AmazonAdsSdk {
public:
    struct Request {
        int Width = 0;
        int Height = 0;
        std::string SlotId;
        // Marks the request for the mediation service (always "MAX" here).
        std::string Network = "MAX";
    };
    using OnResponse = std::function<void(const std::string& response)>;
    using OnError = std::function<void(const std::string& error)>;

    virtual ~AmazonAdsSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // Builds and loads a banner or a video pre-bid request.
    virtual void LoadBannerRequest(const Request& request, OnResponse onSuccess, OnError onFailure) = 0;
    virtual void LoadVideoRequest(const Request& request, OnResponse onSuccess, OnError onFailure) = 0;
};

} // namespace sdk
