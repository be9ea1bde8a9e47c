#pragma once

#include <functional>

namespace sdk {

// Where the local stand-ins put their delayed answers: the runtime's
// scheduler in real (unscaled) time, so a paused game still gets its ads and
// store answers; without a runtime, the main-thread queue.
class SdkScheduler {
public:
    static void After(double seconds, std::function<void()> answer);
    // The next frame (the main-thread queue), like an SDK calling back later.
    static void Soon(std::function<void()> answer);
};

} // namespace sdk
