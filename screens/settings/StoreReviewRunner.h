#pragma once

#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Runtime;
}

// Hosts the in-app review routine on an object kept across scene loads, so the
// review goes on after the rate-us popup has closed.
class StoreReviewRunner : public engine::Component {
public:
    static constexpr const char* RoutineName = "CreateGoogleStoreReview";

    // The runner of the runtime, made on first use; null without a runtime.
    static StoreReviewRunner* Get();
    static StoreReviewRunner* Get(engine::Runtime& runtime);

    // Stops a review under way and starts a new one.
    void RequestStoreReview();
    bool IsReviewing() const;

private:
    engine::Routine CreateGoogleStoreReview();
    engine::RoutineHandle running;
};
