/*
 * Answers banner and video requests alike with a scheduled failure; the success callback is
 * ignored, and without a failure callback nothing is scheduled.
 */
#include "sdk/ads/LocalAmazonAds.h"

#include "sdk/core/SdkScheduler.h"

namespace sdk {

void LocalAmazonAds::LoadBannerRequest(const Request&, OnResponse, OnError onFailure) {
    if (onFailure) SdkScheduler::Soon([onFailure] { onFailure("pre-bid is not available"); });
}

void LocalAmazonAds::LoadVideoRequest(const Request&, OnResponse, OnError onFailure) {
    if (onFailure) SdkScheduler::Soon([onFailure] { onFailure("pre-bid is not available"); });
}

} // namespace sdk
