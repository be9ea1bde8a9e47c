#pragma once

#include "sdk/functions/CloudFunctionsSdk.h"

#include <optional>
#include <string>

namespace engine {
class WebClient;
struct WebResponse;
} // namespace engine

namespace sdk {

// Callable functions served over HTTP, as the real service speaks it: a POST
// to <base URL>/<function name> with {"data": ...}, the anonymous user's ID
// token as a bearer header, an answer {"result": ...} or {"error": {"status",
// "message"}}. The base URL is the "BaseUrl" setting of
// settings/functions.json (https, or http on this machine for the local
// backend tool); without one every call fails at once. Answers are outside
// input: bounded, and anything not of that shape fails the call.
class LocalCloudFunctions final : public CloudFunctionsSdk {
public:
    static constexpr const char* SettingsName = "functions";

    // Without `baseUrl`, the setting decides. Without `client`, the game's web client is used.
    explicit LocalCloudFunctions(std::optional<std::string> baseUrl = std::nullopt, engine::WebClient* client = nullptr);

    engine::Task<nlohmann::json> CallAsync(const std::string& name, const nlohmann::json& data) override;

    // The call's outcome from an HTTP answer: the result data, or why the call failed.
    static engine::Task<nlohmann::json> ReadAnswer(const engine::WebResponse& response);

private:
    struct Timeouts {
        double Total;
        double Connect;
    };
    static void Post(engine::WebClient* client, Timeouts timeouts, const std::string& url, const std::string& body,
                     const std::string& token, engine::TaskSource<nlohmann::json> source);

    std::string baseUrl;
    engine::WebClient* client;
    double timeoutSeconds = 10;
    double connectTimeoutSeconds = 5;
};

} // namespace sdk
