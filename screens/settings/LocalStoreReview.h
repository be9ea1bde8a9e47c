#pragma once

#include "screens/settings/StoreReviewService.h"

// The review flow on a machine without a store app: both steps finish at once
// without error, as the store's own flow does when it decides to show nothing.
class LocalStoreReview final : public StoreReviewService {
public:
    std::shared_ptr<Operation> RequestReviewFlow() override;
    std::shared_ptr<Operation> LaunchReviewFlow(const std::string& reviewInfo) override;
};
