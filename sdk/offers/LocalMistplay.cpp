#include "sdk/offers/LocalMistplay.h"

#include "sdk/core/SdkScheduler.h"

namespace sdk {

engine::Task<bool> LocalMistplay::LaunchAsync() {
    engine::TaskSource<bool> source;
    SdkScheduler::Soon([source]() mutable { source.TrySetResult(false); });
    return source.GetTask();
}

} // namespace sdk
