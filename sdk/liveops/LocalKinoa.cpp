/*
 * Plays the LiveOps service on the device. Player states are kept in stateFile under the player's
 * id, messages come from inbox, feature settings come from the "liveops" settings, and events are
 * appended as lines to a journal. InitializeAsync has to succeed first: until then opening or
 * starting a session, reading a state and using an eligibility answer with a connection error. The
 * player id should be set before a session is opened, since a state without an id is not stored.
 */
#include "sdk/liveops/LocalKinoa.h"

#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

#include <cctype>

namespace sdk {
namespace {

// Wraps a response that is already known in a task and leaves setting the result to a scheduled
// callback. The callback owns copies of both values, as it may run after this function has
// returned.
template <class T>
engine::Task<KinoaSdk::Response<T>> AnswerSoon(KinoaSdk::Response<T> response) {
    engine::TaskSource<KinoaSdk::Response<T>> source;
    SdkScheduler::Soon([source, response]() mutable { source.TrySetResult(response); });
    return source.GetTask();
}


void Write(nlohmann::json line) { JournalWriter::Append("liveops.jsonl", std::move(line)); }
} // namespace

// Only checks that the id and token are not empty; their content is not compared with anything. A
// failed call leaves initialized as it was.
engine::Task<KinoaSdk::Response<engine::Unit>> LocalKinoa::InitializeAsync(const Settings& settings) {
    if (settings.GameId.empty() || settings.GameToken.empty())
        return AnswerSoon(Response<engine::Unit>::Fail(ResponseStatus::ResponseFailed, "Game id or token missing"));
    initialized = true;
    return AnswerSoon(Response<engine::Unit>::Ok(engine::Unit{}));
}

LocalKinoa::LocalKinoa() = default;

// The inbox is stopped before the members are destroyed, because the operator handler it may hold
// captures this and uses playerId and stateFile.
LocalKinoa::~LocalKinoa() { inbox->Stop(); }

// Wraps the caller's handler so that the new state is stored and journalled before the game hears
// of it. The player id is read when a change arrives, not when the handler is set, so a later
// change of player is respected. Without an id the change is still journalled and passed on, but
// not stored.
void LocalKinoa::SetStateChangedByOperatorHandler(std::function<void(const nlohmann::json&)> handler) {
    inbox->SetOperatorHandler([this, handler](const nlohmann::json& state) {
        if (!playerId.empty()) {
            auto states = stateFile.Load().Value;
            states[playerId] = state;
            stateFile.StoreLater(states);
        }
        Write({{"kind", "operator_state"}, {"player", playerId}, {"state", state}});
        if (handler) handler(state);
    });
}

// Only the in-app handler is passed on; the command handler is ignored and will not be called.
void LocalKinoa::SetMessageHandlers(CommandHandler, InAppHandler onInApp) { inbox->SetInAppHandler(std::move(onInApp)); }

engine::Task<KinoaSdk::Response<KinoaSdk::SessionStartAnswer>> LocalKinoa::SendSessionStartEventAsync(const PlayerState& state) {
    using R = Response<SessionStartAnswer>;
    if (!initialized) return AnswerSoon(R::Fail(ResponseStatus::ConnectionError, "Not initialized"));
    Write({{"kind", "session_start"}, {"player", playerId}, {"state", state.ToJson()}});
    engine::TaskSource<R> answer;
    // The answer completes when the inbox has opened, so this one does not go through AnswerSoon.
    // If opening fails, the session start still succeeds, with an empty list of messages.
    inbox->OpenAsync().Then([answer](const engine::Task<std::vector<InAppMessagePtr>>& opened) mutable {
        answer.TrySetResult(R::Ok(SessionStartAnswer{opened.Succeeded() ? opened.Result() : std::vector<InAppMessagePtr>{}}));
    });
    return answer.GetTask();
}

engine::Task<KinoaSdk::Response<KinoaSdk::EligibilityAnswer>> LocalKinoa::UseInboxMessageEligibilityAsync(
    const InAppMessage& message) {
    using R = Response<EligibilityAnswer>;
    if (!initialized) return AnswerSoon(R::Fail(ResponseStatus::ConnectionError, "Not initialized"));
    // The use is booked in the inbox during this call, before the task completes. The response is
    // Ok even when the inbox did not process the use, so callers must look at Processed and not
    // only at IsSuccessful.
    const EligibilityAnswer used = inbox->Use(message);
    Write({{"kind", "use_eligibility"}, {"uuid", message.Uuid}, {"processed", used.Processed}, {"left", used.ActualEligibility}});
    return AnswerSoon(R::Ok(used));
}

void LocalKinoa::SendCollectedResourceEvent(const CollectedResourceEvent& event, const PlayerState& state) {
    // A missing level is written as null, so the line has the same members either way.
    Write({{"kind", "collected_resource"},
           {"uuid", event.InAppMessageUuid},
           {"message_id", event.InAppMessageId},
           {"level", event.Level ? nlohmann::json(*event.Level) : nlohmann::json()},
           {"state", state.ToJson()}});
}

engine::Task<KinoaSdk::Response<KinoaSdk::FeatureSettingsDownload>> LocalKinoa::DownloadAsync(
    const std::vector<FeatureSettingsRequest>& requests, engine::CancellationToken cancellation,
    std::function<void(float)> onProgress) {
    // The build's settings are all there is: a plain download reads the same.
    return SmartDownloadAsync(requests, std::move(cancellation), std::move(onProgress));
}

// Reports success at once but watches nothing: the change handler is dropped and is never called.
engine::Task<KinoaSdk::Response<engine::Unit>> LocalKinoa::ConfigureChecksumLongPollingAsync(
    const std::vector<FeatureSettings>&, ChecksumChangedHandler, engine::CancellationToken, int) {
    return AnswerSoon(Response<engine::Unit>::Ok(engine::Unit{}));
}

engine::Task<KinoaSdk::Response<engine::Unit>> LocalKinoa::ApproveStateChangesAsync() {
    return AnswerSoon(Response<engine::Unit>::Ok(engine::Unit{}));
}

engine::Task<KinoaSdk::Response<nlohmann::json>> LocalKinoa::GetStateAsync(const std::string& id) {
    auto states = stateFile.Load().Value;
    if (!initialized) return AnswerSoon(Response<nlohmann::json>::Fail(ResponseStatus::ConnectionError, "Not initialized"));
    // An entry that is not an object counts as no state, so a successful answer always holds a
    // JSON object.
    if (auto it = states.find(id); it != states.end() && it->is_object())
        return AnswerSoon(Response<nlohmann::json>::Ok(*it));
    return AnswerSoon(Response<nlohmann::json>::Fail(ResponseStatus::ResponseFailed, "No state for the player"));
}

// Does nothing without a player id, because the id is the key under which the state is filed.
void LocalKinoa::StoreState(const PlayerState& state) const {
    if (playerId.empty()) return;
    // Read again before each store, so the states of other players in the file stay.
    auto states = stateFile.Load().Value;
    states[playerId] = state.ToJson();
    // Off the frame; the next read of the file waits for this write.
    stateFile.StoreLater(states);
}

// Stores the state before answering, which is what GetStateAsync later returns for this player.
// The network settings play no part.
engine::Task<KinoaSdk::Response<engine::Unit>> LocalKinoa::OpenSessionAsync(const PlayerState& state,
                                                                            const NetworkConfiguration&) {
    if (!initialized) return AnswerSoon(Response<engine::Unit>::Fail(ResponseStatus::ConnectionError, "Not initialized"));
    StoreState(state);
    Write({{"kind", "open_session"}, {"player", playerId}, {"state", state.ToJson()}});
    return AnswerSoon(Response<engine::Unit>::Ok(engine::Unit{}));
}

void LocalKinoa::SendCustomEvent(const std::string& name, const nlohmann::ordered_json& parameters,
                                 const PlayerState& state) {
    // Going through text turns the ordered_json into a plain json. That type sorts its keys, so
    // the journal keeps the parameters' values but not their order.
    Write({{"kind", "custom"}, {"name", name}, {"params", nlohmann::json::parse(parameters.dump())}, {"state", state.ToJson()}});
}

void LocalKinoa::SendPaymentEvent(const PaymentEvent& event, const PlayerState& state) {
    Write({{"kind", "payment"},
           {"product_id", event.ProductId},
           {"amount", event.Amount},
           {"currency", event.Currency},
           {"state", state.ToJson()}});
}

// Unlike custom and payment events, a level-up also stores the state, so the saved copy moves
// forward within a session.
void LocalKinoa::SendLevelUpEvent(int level, const PlayerState& state) {
    StoreState(state);
    Write({{"kind", "level_up"}, {"level", level}, {"state", state.ToJson()}});
}

// Returns one setting per request, in the order of the requests. The response as a whole is Ok
// even if some were not found, so each Status has to be checked. Cancellation is looked at once,
// on entry.
engine::Task<KinoaSdk::Response<KinoaSdk::FeatureSettingsDownload>> LocalKinoa::SmartDownloadAsync(
    const std::vector<FeatureSettingsRequest>& requests, engine::CancellationToken cancellation,
    std::function<void(float)> onProgress) {
    using R = Response<FeatureSettingsDownload>;
    if (cancellation.IsCancellationRequested()) return AnswerSoon(R::Fail(ResponseStatus::ResponseCanceled, "Cancelled"));
    auto settings = SdkSettings::Load("liveops");
    FeatureSettingsDownload download;
    for (const auto& request : requests) {
        FeatureSettings setting;
        setting.Request = request;
        setting.Source = FeatureSettingsSource::BuiltIn;
        // The status starts at the worst case and improves as entries match. For key "a" and
        // version "2" with entries a/1 and a/2, it goes from KeyMissing to VersionMissing to Ok;
        // with a/1 alone it stays at VersionMissing.
        setting.Status = FeatureSettingsStatus::KeyMissing;
        if (auto list = settings.find("FeatureSettings"); list != settings.end() && list->is_array()) {
            for (const auto& entry : *list) {
                if (!entry.is_object() || entry.value("Key", "") != request.Key) continue;
                if (entry.value("Version", "") != request.Version) {
                    setting.Status = FeatureSettingsStatus::VersionMissing;
                    continue;
                }
                setting.Status = FeatureSettingsStatus::Ok;
                setting.ConfigurationName = entry.value("ConfigurationName", "local");
                setting.Checksum = entry.value("Checksum", "");
                // The checksum found replaces the one the caller sent in this copy of the request,
                // so the request and the setting agree.
                setting.Request.Checksum = setting.Checksum;
                setting.Data = entry.value("Data", nlohmann::json::array());
                break;
            }
        }
        download.Settings.push_back(std::move(setting));
    }
    // All the work is done by now, so progress is reported once, as complete, before the task
    // finishes.
    if (onProgress) onProgress(1.f);
    return AnswerSoon(R::Ok(std::move(download)));
}

// Accepts any three capital letters and returns them unchanged, without a list of real currencies:
// "USD" passes, "usd" and "US" do not. On false, serviceCurrency is not touched.
bool LocalKinoa::TryConvertCurrency(const std::string& code, std::string& serviceCurrency) const {
    if (code.size() != 3) return false;
    for (char c : code)
        if (!std::isupper(static_cast<unsigned char>(c))) return false;
    serviceCurrency = code;
    return true;
}

} // namespace sdk
