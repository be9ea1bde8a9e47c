/*
 * Runs the store's review flow as a routine: request the flow, wait, launch it with the info
 * received, wait again, then save the rated flag. The routine lives on a component in the
 * persistent scene, which Get finds or creates. A step that gives no operation or ends in an error
 * stops the routine and leaves the flag as it was.
 */
#include "screens/settings/StoreReviewRunner.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/StoreReviewService.h"

#include <memory>

StoreReviewRunner* StoreReviewRunner::Get() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? Get(*runtime) : nullptr;
}

StoreReviewRunner* StoreReviewRunner::Get(engine::Runtime& runtime) {
    engine::Scene& kept = runtime.Scenes().PersistentScene();
    // Roots already being destroyed are passed over, because a routine started on one of them
    // would be lost with it.
    for (const auto& root : kept.Roots())
        if (!root->IsDestroying())
            if (StoreReviewRunner* found = root->GetComponent<StoreReviewRunner>()) return found;
    return &kept.CreateObject("StoreReviewRunner").AddComponent<StoreReviewRunner>();
}

void StoreReviewRunner::RequestStoreReview() {
    // Stopping by name first keeps two flows from overlapping; the handle then refers to the
    // newest one.
    StopRoutine(RoutineName);
    running = StartRoutine(RoutineName, CreateGoogleStoreReview());
}

bool StoreReviewRunner::IsReviewing() const { return IsRoutineRunning(running); }

engine::Routine StoreReviewRunner::CreateGoogleStoreReview() {
    using Code = StoreReviewService::ReviewErrorCode;
    StoreReviewService& service = StoreReviewService::Current();
    std::shared_ptr<StoreReviewService::Operation> request = service.RequestReviewFlow();
    if (!request) co_return;
    // The locals keep the operations alive; the waits only look at them.
    const StoreReviewService::Operation* requested = request.get();
    co_await engine::WaitUntil([requested] { return requested->IsDone; });
    if (request->Error != Code::NoError) co_return;

    std::shared_ptr<StoreReviewService::Operation> launch = service.LaunchReviewFlow(request->ReviewInfo);
    if (!launch) co_return;
    const StoreReviewService::Operation* launched = launch.get();
    co_await engine::WaitUntil([launched] { return launched->IsDone; });
    if (launch->Error != Code::NoError) {
        engine::Log::Error(std::string("Store review get error: ") + StoreReviewService::ErrorName(launch->Error));
        co_return;
    }
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Reached only when the launch ended with NoError. That is the sole condition, so the flag
    // does not prove that the user wrote a review.
    prefs.SetInt(ReviewAppScreen::AppRatedKey, 1);
    prefs.Save();
}
