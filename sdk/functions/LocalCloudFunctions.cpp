/*
 * Carries a callable function call over HTTP in chained steps: CallAsync checks the name and
 * address and asks for the ID token, Post sends the request once the token answer is in, and
 * ReadAnswer turns the HTTP answer into result data or an error. One TaskSource is handed through
 * these steps and completes the task that CallAsync returned. A call refused before the token is
 * asked for gets a task that has already failed.
 */
#include "sdk/functions/LocalCloudFunctions.h"

#include "engine/core/BoundedJson.h"
#include "engine/net/WebClient.h"
#include "sdk/auth/FirebaseAuthSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/core/ServiceUrl.h"

namespace sdk {

namespace {

// The name becomes the last path segment of the URL, so it may hold only 1 to 100 ASCII letters,
// digits, "_" and "-". A name such as "a/b" or "a?x=1" would change the address.
bool IsFunctionName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// The error's own words when the answer carries the error shape.
std::optional<std::string> ErrorOf(const nlohmann::json& answer) {
    if (!answer.is_object()) return std::nullopt;
    auto error = answer.find("error");
    if (error == answer.end()) return std::nullopt;
    // An error of an unexpected shape still fails the call: {"error": "x"} gives "UNKNOWN", while
    // a status "NOT_FOUND" with the message "gone" gives "NOT_FOUND: gone".
    std::string status = error->is_object() && error->contains("status") && (*error)["status"].is_string()
                             ? (*error)["status"].get<std::string>()
                             : "UNKNOWN";
    std::string message = error->is_object() && error->contains("message") && (*error)["message"].is_string()
                              ? (*error)["message"].get<std::string>()
                              : std::string();
    // Kept short: this text goes to logs and analytics.
    if (message.size() > 200) message.resize(200);
    return message.empty() ? status : status + ": " + message;
}

} // namespace

LocalCloudFunctions::LocalCloudFunctions(std::optional<std::string> base, engine::WebClient* webClient)
    : client(webClient) {
    const nlohmann::json settings = SdkSettings::Load(SettingsName);
    // A base passed by the caller wins over the setting even when it is empty. Trailing slashes go
    // because CallAsync puts its own before the name.
    baseUrl = base ? *base : SdkSettings::Text(settings, "BaseUrl");
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    timeoutSeconds = SdkSettings::Number(settings, "TimeoutSeconds", timeoutSeconds);
    connectTimeoutSeconds = SdkSettings::Number(settings, "ConnectTimeoutSeconds", connectTimeoutSeconds);
}

engine::Task<nlohmann::json> LocalCloudFunctions::CallAsync(const std::string& name, const nlohmann::json& data) {
    if (baseUrl.empty()) return engine::Task<nlohmann::json>::FromError("no functions base URL is set");
    if (!IsFunctionName(name)) return engine::Task<nlohmann::json>::FromError("refused function name");
    const std::string url = baseUrl + "/" + name;
    // Checked before the token is requested, so no token is fetched for a refused address.
    if (auto refusal = ServiceUrl::Refusal(url)) return engine::Task<nlohmann::json>::FromError(*refusal);

    engine::TaskSource<nlohmann::json> source;
    engine::Task<nlohmann::json> call = source.GetTask();
    // The replace handler writes a replacement character for invalid UTF-8 in the data, where the
    // default handler would throw.
    const std::string body = nlohmann::json{{"data", data}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The token answer may come on a worker thread; the request goes out from the main thread.
    engine::TaskSource<std::string> token;
    // A failed token request becomes an empty string, not an error, so the call still goes out,
    // only without the bearer header.
    SdkRegistry::FirebaseAuth().GetIdTokenAsync(false, [token](bool ok, const std::string& value, const std::string&) mutable {
        token.TrySetResult(ok ? value : std::string());
    });
    // Copies, so an answer after this service was replaced touches nothing of it.
    token.GetTask().Then([url, body, source, web = client, timeouts = Timeouts{timeoutSeconds, connectTimeoutSeconds}](
                             const engine::Task<std::string>& done) mutable {
        Post(web, timeouts, url, body, done.Succeeded() ? done.Result() : std::string(), source);
    });
    return call;
}

// Static and fed by its arguments alone, so it needs no living LocalCloudFunctions. The client is
// still a raw pointer: one given to the constructor must outlive the calls made with it.
void LocalCloudFunctions::Post(engine::WebClient* client, Timeouts timeouts, const std::string& url,
                               const std::string& body, const std::string& token,
                               engine::TaskSource<nlohmann::json> source) {
    engine::WebRequestOptions request;
    request.Method = "POST";
    request.Url = url;
    request.Body = body;
    request.Headers.emplace_back("Content-Type", "application/json");
    // Without a signed-in user the call goes out unauthenticated, as the real SDK's does.
    if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
    request.TimeoutSeconds = timeouts.Total;
    request.ConnectTimeoutSeconds = timeouts.Connect;
    engine::WebClient& web = client != nullptr ? *client : engine::WebClient::Instance();
    web.Send(std::move(request)).Then([source](const engine::Task<engine::WebResponse>& sent) mutable {
        // A task that did not succeed holds no response to read. An error carried inside a
        // response is left to ReadAnswer.
        if (!sent.Succeeded()) {
            source.TrySetError(sent.IsCancelled() ? "the call was cancelled" : sent.Error());
            return;
        }
        ReadAnswer(sent.Result()).Then([source](const engine::Task<nlohmann::json>& read) mutable {
            if (read.Succeeded()) source.TrySetResult(read.Result());
            else source.TrySetError(read.Error());
        });
    });
}

engine::Task<nlohmann::json> LocalCloudFunctions::ReadAnswer(const engine::WebResponse& response) {
    using Result = engine::Task<nlohmann::json>;
    if (!response.Error.empty()) return Result::FromError(response.Error);
    engine::JsonRead read = engine::ReadBoundedJson(response.Body);
    // A failed status keeps the service's own words when the body has the error shape; otherwise
    // only the code is told, so a 502 with an HTML page gives "HTTP 502".
    if (!response.Ok()) {
        if (read) {
            if (auto error = ErrorOf(*read.Value)) return Result::FromError(*error);
        }
        return Result::FromError("HTTP " + std::to_string(response.StatusCode));
    }
    if (!read) return Result::FromError("malformed answer: " + read.Error);
    // A good status can still carry an error, which wins over a "result" in the same answer.
    if (auto error = ErrorOf(*read.Value)) return Result::FromError(*error);
    if (!read.Value->is_object() || !read.Value->contains("result"))
        return Result::FromError("malformed answer: no result");
    // Only a missing key is malformed: {"result": null} succeeds with null data.
    return Result::FromResult((*read.Value)["result"]);
}

} // namespace sdk
