#include "shell/widgets/AnimationCallbackHelper.h"

void AnimationCallbackHelper::InvokeCallback() {
    // Cleared before it runs, so a callback that sets a new one keeps it.
    auto pending = std::move(callback);
    callback = nullptr;
    if (pending) pending();
}
