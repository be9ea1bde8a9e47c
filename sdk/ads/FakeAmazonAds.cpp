/*
 * Sends both kinds of pre-bid request through Answer, which records the request and then lets
 * Script choose between the response and the error.
 */
#include "sdk/ads/FakeAmazonAds.h"

namespace sdk {

void FakeAmazonAds::LoadBannerRequest(const Request& request, OnResponse onSuccess, OnError onFailure) {
    Answer("LoadBannerRequest", request, std::move(onSuccess), std::move(onFailure));
}

void FakeAmazonAds::LoadVideoRequest(const Request& request, OnResponse onSuccess, OnError onFailure) {
    Answer("LoadVideoRequest", request, std::move(onSuccess), std::move(onFailure));
}

void FakeAmazonAds::Answer(const char* name, const Request& request, OnResponse onSuccess, OnError onFailure) {
    Calls.Record(name, {{"width", request.Width},
                        {"height", request.Height},
                        {"slot", request.SlotId},
                        {"network", request.Network}});
    // Copied at the time of the request, so changing Response later does not alter this answer.
    std::string response = Response;
    // Either callback may be empty; the wrappers check before calling.
    Script.Respond(
        name, [onSuccess, response] { if (onSuccess) onSuccess(response); },
        [onFailure](const std::string& reason) { if (onFailure) onFailure(reason); });
}

} // namespace sdk
