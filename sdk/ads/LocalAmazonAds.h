#pragma once

#include "sdk/ads/AmazonAdsSdk.h"

namespace sdk {

// No pre-bids on a desktop: every request fails on the next frame, which the
// mediation takes as "no bid" and loads on its own.
class LocalAmazonAds final : public AmazonAdsSdk {
public:
    void Initialize(const std::string& appId) override {}
    void LoadBannerRequest(const Request& request, OnResponse onSuccess, OnError onFailure) override;
    void LoadVideoRequest(const Request& request, OnResponse onSuccess, OnError onFailure) override;
};

} // namespace sdk
