#pragma once

#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

// Firebase's callable cloud functions as the game calls them: a function by
// name with a map of data; the task yields the function's result data, or
// fails with the error's message (also when the function cannot be reached).
// Continuations run on the main thread.
class CloudFunctionsSdk {
public:
    virtual ~CloudFunctionsSdk() = default;
    virtual engine::Task<nlohmann::json> CallAsync(const std::string& name, const nlohmann::json& data) = 0;
};

} // namespace sdk
