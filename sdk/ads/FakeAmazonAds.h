#pragma once

#include "sdk/ads/AmazonAdsSdk.h"
#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"

namespace sdk {

// Records "Initialize" {app_id}, "LoadBannerRequest" and "LoadVideoRequest"
// {width, height, slot, network}; answers by the script of the same names
// (success gives Response, a failure its reason as the error).
class FakeAmazonAds final : public AmazonAdsSdk {
public:
    void Initialize(const std::string& appId) override { Calls.Record("Initialize", {{"app_id", appId}}); }
    void LoadBannerRequest(const Request& request, OnResponse onSuccess, OnError onFailure) override;
    void LoadVideoRequest(const Request& request, OnResponse onSuccess, OnError onFailure) override;

    std::string Response = "bid";
    CallRecorder Calls;
    FakeScript Script;

private:
    void Answer(const char* name, const Request& request, OnResponse onSuccess, OnError onFailure);
};

} // namespace sdk
