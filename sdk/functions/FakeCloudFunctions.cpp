/*
 * Answers cloud function calls from a table of prepared results, while the script decides whether
 * and when each one succeeds.
 */
#include "sdk/functions/FakeCloudFunctions.h"

namespace sdk {

void FakeCloudFunctions::SetResult(const std::string& name, nlohmann::json result) {
    std::lock_guard lock(mutex);
    results[name] = std::move(result);
}

engine::Task<nlohmann::json> FakeCloudFunctions::CallAsync(const std::string& name, const nlohmann::json& data) {
    Calls.Record("CallAsync", {{"name", name}, {"data", data}});
    engine::TaskSource<nlohmann::json> source;
    Script.Respond(
        name,
        [this, name, source]() mutable {
            // Looked up when the script answers, so a SetResult made after the call still counts.
            // The lock ends before the task completes, so a continuation may call SetResult.
            nlohmann::json result;
            {
                std::lock_guard lock(mutex);
                if (auto it = results.find(name); it != results.end()) result = it->second;
            }
            source.TrySetResult(std::move(result));
        },
        [source](const std::string& reason) mutable { source.TrySetError(reason); });
    return source.GetTask();
}

} // namespace sdk
