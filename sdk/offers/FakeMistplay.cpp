/*
 * Answers the SDK's calls from public fields and a script; each call is recorded first, so one
 * that fails or throws still leaves its record.
 */
#include "sdk/offers/FakeMistplay.h"

#include <stdexcept>

namespace sdk {

void FakeMistplay::SubscribeEvents(std::function<void(const std::string&)> handler) {
    Calls.Record("SubscribeEvents");
    Handler = std::move(handler);
}

engine::Task<bool> FakeMistplay::LaunchAsync() {
    Calls.Record("LaunchAsync");
    engine::TaskSource<bool> source;
    // Eligible is read when the script answers, not when the launch is called.
    Script.Respond(
        "LaunchAsync", [this, source]() mutable { source.TrySetResult(Eligible); },
        [source](const std::string& reason) mutable { source.TrySetError(reason); });
    return source.GetTask();
}

void FakeMistplay::Close() {
    Calls.Record("Close");
    if (!CloseError.empty()) throw std::runtime_error(CloseError);
}

} // namespace sdk
