/*
 * Answers both steps of the store review with a new operation already marked done, so a caller has
 * nothing to wait for.
 */
#include "screens/settings/LocalStoreReview.h"

std::shared_ptr<StoreReviewService::Operation> LocalStoreReview::RequestReviewFlow() {
    auto operation = std::make_shared<Operation>();
    operation->IsDone = true;
    operation->ReviewInfo = "local";
    return operation;
}

std::shared_ptr<StoreReviewService::Operation> LocalStoreReview::LaunchReviewFlow(const std::string&) {
    auto operation = std::make_shared<Operation>();
    operation->IsDone = true;
    return operation;
}
