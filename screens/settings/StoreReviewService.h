#pragma once

#include <memory>
#include <string>

// The store's in-app review flow: a request for the flow, then the flow
// itself, each an operation polled until it is done. One service per process;
// the local stand-in answers when nothing else is installed.
class StoreReviewService {
public:
    enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };

    struct Operation {
        bool IsDone = false;
        ReviewErrorCode Error = ReviewErrorCode::NoError;
        // What the request hands to the launch.
        std::string ReviewInfo;
    };

    virtual ~StoreReviewService() = default;
    virtual std::shared_ptr<Operation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<Operation> LaunchReviewFlow(const std::string& reviewInfo) = 0;

    static StoreReviewService& Current();
    // Null puts the local stand-in back.
    static void Install(std::shared_ptr<StoreReviewService> service);

    static const char* ErrorName(ReviewErrorCode code);
};
