#include "screens/settings/StoreReviewService.h"

#include "screens/settings/LocalStoreReview.h"

namespace {

// A function-local static is built on first use, so the slot works even during other files' static
// initialisation.
std::shared_ptr<StoreReviewService>& Slot() {
    static std::shared_ptr<StoreReviewService> service;
    return service;
}

} // namespace

StoreReviewService& StoreReviewService::Current() {
    if (!Slot()) Slot() = std::make_shared<LocalStoreReview>();
    return *Slot();
}

void StoreReviewService::Install(std::shared_ptr<StoreReviewService> service) { Slot() = std::move(service); }

const char* StoreReviewService::ErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached by a value outside the enum, such as 7 cast to it.
    return "Unknown";
}
