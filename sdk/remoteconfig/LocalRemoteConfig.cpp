/*
 * Fetches configuration from a file or URL into a store, from which it is activated later.
 * FetchAsync picks the reader by the form of the source; both readers end in Succeed or Fail,
 * which update the shared State before completing the task. File answers and refusals are
 * postponed through Deliver, while web answers come back in the client's own continuation. Work
 * under way holds State weakly and cancels its task when the object has gone. SetDefaults and
 * GetValue act on the store at once.
 */
#include "sdk/remoteconfig/LocalRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/HttpUrl.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

#include <filesystem>
#include <string_view>

namespace sdk {
namespace {
constexpr const char* Tag = "[LocalRemoteConfig] Fetch: ";

// The prefix must be given in lower case, as only text is lowered.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsWebUrl(std::string_view source) {
    return StartsWithIgnoringCase(source, "http://") || StartsWithIgnoringCase(source, "https://");
}
} // namespace

LocalRemoteConfig::LocalRemoteConfig(std::optional<std::string> source, engine::WebClient* webClient)
    : configuredSource(std::move(source)), client(webClient) {
    // Loaded even when a source is passed in, because the timeout comes from the same settings;
    // timeoutSeconds is still 10 here and serves as its own fallback.
    nlohmann::json settings = SdkSettings::Load(SettingsName);
    if (!configuredSource)
        configuredSource = settings.contains("Source") ? SdkSettings::Text(settings, "Source") : std::string(DefaultSource);
    timeoutSeconds = SdkSettings::Number(settings, "TimeoutSeconds", timeoutSeconds);
}

// The cache age is ignored, so two calls in a row read the source twice. The status is Pending
// from here until the outcome is delivered.
engine::Task<engine::Unit> LocalRemoteConfig::FetchAsync(std::chrono::seconds) {
    engine::TaskSource<engine::Unit> source;
    state->Info.LastFetchStatus = FetchStatus::Pending;
    state->Info.LastFetchFailureReason = FetchFailureReason::Invalid;
    const std::string& where = *configuredSource;
    if (where.empty()) Deliver(state, source, std::nullopt, "no source is set");
    else if (IsWebUrl(where)) {
        // Remote values steer the economy: they are taken only over https (or from this machine, for tests).
        if (auto refusal = engine::HttpUrl::FetchRefusal(where))
            Deliver(state, source, std::nullopt, "the configured URL is refused: " + *refusal);
        else FetchUrl(where, source);
    }
    else if (where.find("://") != std::string::npos) Deliver(state, source, std::nullopt, "only http and https URLs are read");
    else FetchFile(where, source);
    return source.GetTask();
}

// Reads and parses on the calling thread; only the outcome is postponed. On a failure values stays
// empty and problem tells why.
void LocalRemoteConfig::FetchFile(const std::string& name, engine::TaskSource<engine::Unit> source) {
    const std::filesystem::path given(name);
    const std::filesystem::path path = given.is_absolute() ? given : engine::DataFolder::Path() / given;
    const std::string shown = path.filename().string();
    std::optional<RemoteConfigStore::Values> values;
    std::string problem;
    engine::FileReadResult read = engine::FileSystem::Read(path, {.MaxBytes = MaxBytes});
    switch (read.State) {
    case engine::FileReadResult::Outcome::Missing:
        // Nothing published: the service answers with no values, so every key keeps its default.
        engine::Log::Info(std::string(Tag) + shown + " is not there; no remote values are set");
        // An empty map is a success, unlike nullopt: activating it drops the remote values active
        // before, and keys fall back to their defaults.
        values = RemoteConfigStore::Values{};
        break;
    case engine::FileReadResult::Outcome::Failed: problem = shown + " could not be read: " + read.Problem; break;
    case engine::FileReadResult::Outcome::Refused: problem = shown + " is not configuration: " + read.Problem; break;
    case engine::FileReadResult::Outcome::Read:
        values = RemoteConfigStore::ParseDocument(read.Bytes, problem);
        if (!values) problem = shown + ": " + problem;
        break;
    }
    // A damaged file of the data folder is kept aside, so the next launch starts clean and says so only once.
    const bool damaged = read.State == engine::FileReadResult::Outcome::Refused ||
                         (read.State == engine::FileReadResult::Outcome::Read && !values);
    // Only a file directly in the data folder is moved; one in a subfolder or elsewhere stays
    // where it is. Once it is moved, the next fetch finds the file missing and succeeds with no
    // values.
    if (damaged && path.parent_path() == engine::DataFolder::Path()) {
        if (std::optional<std::filesystem::path> aside = engine::FileSystem::MoveAside(path, "damaged"))
            problem += "; it is kept as " + aside->filename().string();
    }
    Deliver(state, source, std::move(values), std::move(problem));
}

void LocalRemoteConfig::FetchUrl(const std::string& url, engine::TaskSource<engine::Unit> source) {
    engine::WebClient& web = client != nullptr ? *client : engine::WebClient::Instance();
    // A weak hold lets State go away during the request; a strong one would keep it alive until
    // the answer.
    std::weak_ptr<State> weak = state;
    // The URL may carry a key, so only what went wrong is logged, never the URL.
    web.Get(url, {}, timeoutSeconds).Then([weak, source](const engine::Task<engine::WebResponse>& done) mutable {
        auto state = weak.lock();
        if (!state) {
            source.TrySetCancelled();
            return;
        }
        std::optional<RemoteConfigStore::Values> values;
        std::string problem;
        // The order matters: Result() is read only after success, and the size is checked before
        // parsing. A body of exactly 1048576 bytes is still accepted.
        if (!done.Succeeded()) {
            problem = "the configured URL could not be reached" + (done.Error().empty() ? "" : ": " + done.Error());
        } else if (!done.Result().Ok()) {
            problem = "the configured URL answered HTTP " + std::to_string(done.Result().StatusCode);
        } else if (done.Result().Body.size() > MaxBytes) {
            problem = "the configured URL answered too much to be configuration";
        } else {
            values = RemoteConfigStore::ParseDocument(done.Result().Body, problem);
            if (!values) problem = "the configured URL's answer: " + problem;
        }
        // Web answers already arrive on the main thread.
        if (values) Succeed(*state, source, std::move(*values));
        else Fail(*state, source, problem);
    });
}

// The presence of values decides the outcome; problem is used only without them.
void LocalRemoteConfig::Deliver(const std::weak_ptr<State>& weak, engine::TaskSource<engine::Unit> source,
                                std::optional<RemoteConfigStore::Values> values, std::string problem) {
    // The service answers later, never inside the call that asked.
    SdkScheduler::Soon([weak, source, values = std::move(values), problem = std::move(problem)]() mutable {
        auto state = weak.lock();
        if (!state) {
            source.TrySetCancelled();
            return;
        }
        if (values) Succeed(*state, source, std::move(*values));
        else Fail(*state, source, problem);
    });
}

// State is updated before the task completes, so a continuation that reads Info() or activates
// finds this fetch's outcome.
void LocalRemoteConfig::Succeed(State& state, engine::TaskSource<engine::Unit> source, RemoteConfigStore::Values values) {
    state.Store.SetFetched(std::move(values));
    state.Info.LastFetchStatus = FetchStatus::Success;
    state.Info.LastFetchFailureReason = FetchFailureReason::Invalid;
    source.TrySetResult({});
}

// The store is not touched, so values of an earlier fetch that wait for activation can still be
// activated.
void LocalRemoteConfig::Fail(State& state, engine::TaskSource<engine::Unit> source, const std::string& problem) {
    engine::Log::Warning(std::string(Tag) + problem + "; the current values stay");
    state.Info.LastFetchStatus = FetchStatus::Failure;
    state.Info.LastFetchFailureReason = FetchFailureReason::Error;
    source.TrySetError(problem);
}

engine::Task<bool> LocalRemoteConfig::ActivateAsync() {
    engine::TaskSource<bool> source;
    std::weak_ptr<State> weak = state;
    // Activation happens when the scheduled work runs, so GetValue right after the call still
    // answers the old values.
    SdkScheduler::Soon([weak, source]() mutable {
        if (auto state = weak.lock()) source.TrySetResult(state->Store.Activate());
        else source.TrySetCancelled();
    });
    return source.GetTask();
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    state->Store.SetDefaults(std::move(defaults));
}

} // namespace sdk
