#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"
#include "sdk/functions/CloudFunctionsSdk.h"

#include <map>
#include <mutex>

namespace sdk {

// Records "CallAsync" {name, data}; answers by the script of the function's
// name with Results[name] (null when unset), or fails with the script's reason.
class FakeCloudFunctions final : public CloudFunctionsSdk {
public:
    engine::Task<nlohmann::json> CallAsync(const std::string& name, const nlohmann::json& data) override;

    void SetResult(const std::string& name, nlohmann::json result);

    CallRecorder Calls;
    FakeScript Script;

private:
    std::mutex mutex;
    std::map<std::string, nlohmann::json> results;
};

} // namespace sdk
