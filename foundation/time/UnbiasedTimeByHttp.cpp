/*
 * Keeps a pair of values, a UTC time and the engine's unscaled milliseconds at which it was taken,
 * and tells the time by adding what has elapsed since. Awake fills the pair from the device and
 * then makes a blocking request; later focus gains ask again without blocking. Both kinds of
 * answer end in UpdateDateTime, which replaces the pair and then raises OnTimeReceive. A
 * file-level pointer marks the live clock: Awake claims it, and OnDestroy or the destructor gives
 * it up.
 */
#include "foundation/time/UnbiasedTimeByHttp.h"

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/HttpDateParser.h"

#include <exception>
#include <string>

namespace {
// Set in Awake and not in the constructor, so a clock that is built but not yet awake is not found
// by Instance().
UnbiasedTimeByHttp* instance = nullptr;

// Header values come from outside: keep log lines short and printable.
std::string Printable(std::string_view text) {
    constexpr size_t limit = 64;
    std::string out;
    // Each character outside printable ASCII becomes '?', so a header value cannot break a log
    // line. A value of 70 characters shows its first 64 and then "...".
    for (char c : text.substr(0, limit)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > limit) out += "...";
    return out;
}

std::string FailureStatus(const engine::WebResponse& response) {
    // Empty error text means that the server did answer, but with a failing status code. Otherwise
    // the request itself failed, and a time-out is recognised only by the word "timeout" in that
    // text.
    if (response.Error.empty()) return "ProtocolError (" + std::to_string(response.StatusCode) + ")";
    return response.Error.find("timeout") != std::string::npos ? "Timeout" : "ConnectFailure";
}

std::string FailureMessage(const engine::WebResponse& response) {
    return response.Error.empty() ? "HTTP " + std::to_string(response.StatusCode) : response.Error;
}

const char* NoSecureAddress = "[UnbiasedTimeByHttp] Error: the time site is not an https address";
} // namespace

UnbiasedTimeByHttp::UnbiasedTimeByHttp(TrustedTimeSettings settings, engine::WebClient* client)
    : settings(std::move(settings)), client(client) {}

UnbiasedTimeByHttp::~UnbiasedTimeByHttp() {
    // A duplicate also passes through here when it is destroyed, and it must not clear the pointer
    // of the clock that stays.
    if (instance == this) instance = nullptr;
}

UnbiasedTimeByHttp* UnbiasedTimeByHttp::Instance() { return instance; }

void UnbiasedTimeByHttp::Awake() {
    // A second clock removes its whole game object and returns before it sends a request or
    // touches the pointer.
    if (instance != nullptr && instance != this) {
        GetRuntime().Destroy(GetGameObject());
        return;
    }
    instance = this;
    // The pair is filled before the request, so a failed request still leaves a running clock.
    // isUpToDate stays false then, which is how callers tell device time from network time.
    lastNetworkTime = DeviceClock::UtcNow();
    isUpToDate = false;
    lastUpdateNetworkTime = NowMilliseconds();
    RefreshDateTime();
}

void UnbiasedTimeByHttp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UnbiasedTimeByHttp::OnApplicationFocus(bool focused) {
    if (!focused || instance != this) return;
    // The age counts from the last accepted answer or from Awake. A gain after 400 ms is skipped
    // and one after 1000 ms asks. A failed refresh does not reset the age, so the next gain asks
    // again.
    if (NowMilliseconds() - lastUpdateNetworkTime >= refreshOnFocusThreshold) RefreshDateTimeAsync();
}

uint64_t UnbiasedTimeByHttp::NowMilliseconds() const {
    const engine::Ticks unscaled = GetRuntime().Time().UnscaledTicks();
    // Zero or negative ticks give 0, because a negative value cast to unsigned would become a huge
    // time.
    return unscaled > 0 ? static_cast<uint64_t>(unscaled / 1000) : 0;
}

// A client passed to the constructor wins; the engine's shared one is looked up only when needed.
engine::WebClient& UnbiasedTimeByHttp::Client() const { return client ? *client : engine::WebClient::Instance(); }

::DateTime UnbiasedTimeByHttp::DateTime() const {
    // With 12:00:00 taken at 5000 ms, a call at 12500 ms gives 12:00:07.500.
    return lastNetworkTime.AddMilliseconds(static_cast<int64_t>(NowMilliseconds() - lastUpdateNetworkTime));
}

void UnbiasedTimeByHttp::RefreshDateTime() {
    // Settings passed to the constructor need not have come through Parse, so the address is
    // checked again before each request.
    if (!TrustedTimeSettings::IsAllowedUrl(settings.StartupUrl)) {
        engine::Log::Error(NoSecureAddress);
        return;
    }
    // Blocks the calling frame, but never longer than the settings' short time-out.
    engine::WebResponse response =
        Client().SendBlocking({.Url = settings.StartupUrl, .TimeoutSeconds = settings.TimeoutSeconds});
    // This and the other early returns leave the pair alone: the clock runs on from its earlier
    // time and no event is raised.
    if (!response.Ok()) {
        engine::Log::Warning("[UnbiasedTimeByHttp] Get server time has web-exception: " + FailureMessage(response) +
                             " - with status-code: " + FailureStatus(response));
        return;
    }
    std::optional<std::string> date = response.Header("date");
    if (!date) {
        engine::Log::Error("[UnbiasedTimeByHttp] Error: the answer has no date header");
        return;
    }
    UpdateDateTime(*date);
}

bool UnbiasedTimeByHttp::UpdateDateTime(std::string_view networkTime) {
    ::DateTime parsed;
    if (!HttpDateParser::TryParse(networkTime, parsed)) {
        engine::Log::Error("[UnbiasedTimeByHttp] Error: '" + Printable(networkTime) + "' is not a valid HTTP date");
        return false;
    }
    // All three fields change before the event, because listeners ask IsUpToDate() and Now() from
    // inside their handlers.
    lastNetworkTime = parsed;
    lastUpdateNetworkTime = NowMilliseconds();
    isUpToDate = true;
    // The new time is already stored, so an exception from a listener is logged and the update
    // still counts as successful.
    try {
        OnTimeReceive.Invoke(true, DateTime());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[UnbiasedTimeByHttp] OnTimeReceive: ") + e.what());
    }
    engine::Log::Info("[UnbiasedTimeByHttp] Datetime updated: UTC " + DateTime().ToString() + " - UTCLocal " +
                      DeviceClock::UtcNow().ToString());
    return true;
}

void UnbiasedTimeByHttp::RefreshDateTimeAsync() {
    if (isRefreshingAsync) return;
    if (!TrustedTimeSettings::IsAllowedUrl(settings.RefreshUrl)) {
        engine::Log::Error(NoSecureAddress);
        return;
    }
    // Raised before the request goes out, so that focus gains during the wait start no second one.
    // HandleRefreshAnswer lowers it.
    isRefreshingAsync = true;
    engine::Task<engine::WebResponse> request = Client().Get(settings.RefreshUrl, {}, settings.TimeoutSeconds);
    // The answer comes back on the main thread; a clock destroyed meanwhile ignores it.
    request.Then([self = engine::Weak<UnbiasedTimeByHttp>(this)](const engine::Task<engine::WebResponse>& done) {
        if (UnbiasedTimeByHttp* clock = self.Get()) clock->HandleRefreshAnswer(done);
    });
}

void UnbiasedTimeByHttp::HandleRefreshAnswer(const engine::Task<engine::WebResponse>& request) {
    // Lowers the flag on every way out of this method. If a failed answer left it up, no further
    // refresh could start.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{isRefreshingAsync};

    // A task that failed or was cancelled has no response to read, so this test comes before
    // Result(). A completed task can still carry an HTTP failure, which Ok() catches below.
    if (!request.Succeeded()) {
        const std::string error = request.IsCancelled() ? "cancelled" : request.Error();
        engine::Log::Warning("[UnbiasedTimeByHttp] Get server time has error: " + error +
                             " - with status-code: ConnectionError");
        return;
    }
    const engine::WebResponse& response = request.Result();
    if (!response.Ok()) {
        engine::Log::Warning("[UnbiasedTimeByHttp] Get server time has error: " + FailureMessage(response) +
                             " - with status-code: " +
                             (response.Error.empty() ? "ProtocolError" : "ConnectionError"));
        return;
    }
    std::optional<std::string> date = response.Header("date");
    if (!date) {
        engine::Log::Error("[UnbiasedTimeByHttp] Error: the answer has no date header");
        return;
    }
    UpdateDateTime(*date);
}
