/*
 * Plays the LiveOps service in memory. Asynchronous calls are recorded first and then answered as
 * the script says, and success and failure alike complete the task with a Response, so the outcome
 * is read from the Response and not from the task. The public fields supply the data of successful
 * answers and are read when the answer is made, not when the call is. Handlers passed in are
 * stored, and DeliverInApp and SimulateOperatorChange call them on demand.
 */
#include "sdk/liveops/FakeKinoa.h"

#include <algorithm>

namespace sdk {

// Ties one call to the script entry named by the operation. The success function runs only when
// the script answers, so it must not hold references to the call's arguments, which may be gone by
// a late answer.
template <class T>
engine::Task<KinoaSdk::Response<T>> FakeKinoa::Answer(const char* operation, std::function<Response<T>()> success) {
    engine::TaskSource<Response<T>> source;
    Script.Respond(
        operation, [source, success]() mutable { source.TrySetResult(success()); },
        [source](const std::string& reason) mutable {
            const auto status = reason == "connection" ? ResponseStatus::ConnectionError : ResponseStatus::ResponseFailed;
            source.TrySetResult(Response<T>::Fail(status, reason));
        });
    return source.GetTask();
}

engine::Task<KinoaSdk::Response<engine::Unit>> FakeKinoa::InitializeAsync(const Settings& settings) {
    Calls.Record("InitializeAsync", {{"game_id", settings.GameId},
                                     {"game_token", settings.GameToken},
                                     {"personal_data", settings.PersonalDataAllowed},
                                     {"timeout", settings.Network.TimeoutSeconds},
                                     {"max_retries", settings.Network.MaxRetries},
                                     {"tick_events", settings.TickEvents},
                                     {"event_security", settings.EventSecurityValidation},
                                     {"service_time", settings.ServiceTime},
                                     {"language_auto", settings.LanguageAutoResolving}});
    return Answer<engine::Unit>("InitializeAsync", [] { return Response<engine::Unit>::Ok(engine::Unit{}); });
}

// Takes effect at once without asking the script, so PlayerId returns the new id right after this
// call.
void FakeKinoa::SetPlayerId(const std::string& id) {
    Calls.Record("SetPlayerId", {{"id", id}});
    CurrentPlayerId = id;
}

// Replaces the earlier handler. Passing an empty one makes SimulateOperatorChange do nothing.
void FakeKinoa::SetStateChangedByOperatorHandler(std::function<void(const nlohmann::json&)> handler) {
    Calls.Record("SetStateChangedByOperatorHandler");
    OperatorHandler = std::move(handler);
}

engine::Task<KinoaSdk::Response<engine::Unit>> FakeKinoa::ApproveStateChangesAsync() {
    Calls.Record("ApproveStateChangesAsync");
    return Answer<engine::Unit>("ApproveStateChangesAsync", [] { return Response<engine::Unit>::Ok(engine::Unit{}); });
}

engine::Task<KinoaSdk::Response<nlohmann::json>> FakeKinoa::GetStateAsync(const std::string& playerId) {
    Calls.Record("GetStateAsync", {{"player", playerId}});
    // ServerState is read when the script answers, so a change made between the call and a late
    // answer is what the caller gets.
    return Answer<nlohmann::json>("GetStateAsync", [this] { return Response<nlohmann::json>::Ok(ServerState); });
}

engine::Task<KinoaSdk::Response<engine::Unit>> FakeKinoa::OpenSessionAsync(const PlayerState& state,
                                                                           const NetworkConfiguration& network) {
    Calls.Record("OpenSessionAsync", {{"state", state.ToJson()}, {"timeout", network.TimeoutSeconds}});
    return Answer<engine::Unit>("OpenSessionAsync", [] { return Response<engine::Unit>::Ok(engine::Unit{}); });
}

void FakeKinoa::SendCustomEvent(const std::string& name, const nlohmann::ordered_json& parameters,
                                const PlayerState& state) {
    // Parameters are kept as an array of pairs because a plain json object sorts its keys and
    // would lose the order sent: {"b": 1, "a": 2} is recorded as [["b", 1], ["a", 2]]. The dump
    // and parse turn each ordered value into the plain json type of the record.
    nlohmann::json params = nlohmann::json::array();
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        params.push_back({it.key(), nlohmann::json::parse(it.value().dump())});
    Calls.Record("SendCustomEvent", {{"name", name}, {"params", params}, {"state", state.ToJson()}});
}

// Payment, level-up and collected-resource events return nothing, so they are recorded and the
// script is not asked.
void FakeKinoa::SendPaymentEvent(const PaymentEvent& event, const PlayerState& state) {
    Calls.Record("SendPaymentEvent", {{"product_id", event.ProductId},
                                      {"amount", event.Amount},
                                      {"currency", event.Currency},
                                      {"in_app", event.InAppMessageId},
                                      {"state", state.ToJson()}});
}

void FakeKinoa::SendLevelUpEvent(int level, const PlayerState& state) {
    Calls.Record("SendLevelUpEvent", {{"level", level}, {"state", state.ToJson()}});
}

// Works without Answer because the cancellation needs the same source as the script's answer.
// Whichever comes first completes the task.
engine::Task<KinoaSdk::Response<KinoaSdk::FeatureSettingsDownload>> FakeKinoa::SmartDownloadAsync(
    const std::vector<FeatureSettingsRequest>& requests, engine::CancellationToken cancellation,
    std::function<void(float)> onProgress) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : requests)
        list.push_back({{"key", r.Key},
                        {"version", r.Version},
                        {"get_default", r.GetDefault},
                        {"strategy", static_cast<int>(r.Strategy)},
                        {"compress", r.Compress}});
    Calls.Record("SmartDownloadAsync", {{"requests", list}, {"cancellable", cancellation.CanBeCancelled()}});
    engine::TaskSource<Response<FeatureSettingsDownload>> source;
    Script.Respond(
        "SmartDownloadAsync",
        [this, source, onProgress]() mutable {
            // Progress is reported once, as complete, and before the result. A download that the
            // script fails reports none.
            if (onProgress) onProgress(1.f);
            source.TrySetResult(Response<FeatureSettingsDownload>::Ok(Download));
        },
        [source](const std::string& reason) mutable {
            const auto status = reason == "connection" ? ResponseStatus::ConnectionError : ResponseStatus::ResponseFailed;
            source.TrySetResult(Response<FeatureSettingsDownload>::Fail(status, reason));
        });
    // A cancellation ends a download that has not answered.
    cancellation.Register([source]() mutable {
        // Cancelling gives a normal result with the status ResponseCanceled, so the caller must
        // look at the status here too.
        source.TrySetResult(Response<FeatureSettingsDownload>::Fail(ResponseStatus::ResponseCanceled, "The operation was canceled."));
    });
    return source.GetTask();
}

// The match is exact and case-sensitive. With KnownCurrencies holding only "USD", "usd" is
// refused; with an empty list "zzz" passes and "EURO" fails on its length. On false
// serviceCurrency is left as it was.
bool FakeKinoa::TryConvertCurrency(const std::string& code, std::string& serviceCurrency) const {
    if (code.size() != 3) return false;
    if (!KnownCurrencies.empty() && std::find(KnownCurrencies.begin(), KnownCurrencies.end(), code) == KnownCurrencies.end())
        return false;
    serviceCurrency = code;
    return true;
}

void FakeKinoa::InitializeMessaging(bool inAppSecurityValidation) {
    Calls.Record("InitializeMessaging", {{"in_app_security", inAppSecurityValidation}});
}

// Both handlers are replaced together, so a caller that wants to change one must pass the other
// again.
void FakeKinoa::SetMessageHandlers(CommandHandler onCommand, InAppHandler onInApp) {
    Calls.Record("SetMessageHandlers");
    OnCommand = std::move(onCommand);
    OnInApp = std::move(onInApp);
}

engine::Task<KinoaSdk::Response<KinoaSdk::SessionStartAnswer>> FakeKinoa::SendSessionStartEventAsync(const PlayerState& state) {
    Calls.Record("SendSessionStartEventAsync", {{"state", state.ToJson()}});
    // The inbox holds shared pointers, so the caller gets the same message objects as the Inbox
    // field, and a SetLocalEligibility on one shows in both.
    return Answer<SessionStartAnswer>("SendSessionStartEventAsync",
                                      [this] { return Response<SessionStartAnswer>::Ok(SessionStartAnswer{Inbox}); });
}

engine::Task<KinoaSdk::Response<KinoaSdk::EligibilityAnswer>> FakeKinoa::UseInboxMessageEligibilityAsync(
    const InAppMessage& message) {
    Calls.Record("UseInboxMessageEligibilityAsync", {{"uuid", message.Uuid}});
    // The id and the starting count are copied now, since the message may be gone when a late
    // answer runs. A message without a limit starts at 0, so its use is refused unless
    // EligibilityLeft already lists its id.
    const std::string uuid = message.Uuid;
    const int64_t start = message.HasEligibilityLimit() ? message.Capping->EligibilityLimit->Actual : 0;
    return Answer<EligibilityAnswer>("UseInboxMessageEligibilityAsync", [this, uuid, start] {
        // The starting count is stored only for an id not listed yet; later uses go on from the
        // stored count, whatever Actual then says. Starting at 2, three uses answer processed with
        // 1 left, processed with 0 left, and not processed with 0 left. A call that the script
        // fails uses up nothing, because this does not run.
        auto [it, added] = EligibilityLeft.emplace(uuid, start);
        EligibilityAnswer answer;
        answer.Processed = it->second > 0;
        if (answer.Processed) --it->second;
        answer.ActualEligibility = it->second;
        return Response<EligibilityAnswer>::Ok(answer);
    });
}

void FakeKinoa::SendCollectedResourceEvent(const CollectedResourceEvent& event, const PlayerState& state) {
    // A missing level is recorded as null, so the "level" key is present either way.
    Calls.Record("SendCollectedResourceEvent", {{"uuid", event.InAppMessageUuid},
                                                {"message_id", event.InAppMessageId},
                                                {"level", event.Level ? nlohmann::json(*event.Level) : nlohmann::json()},
                                                {"state", state.ToJson()}});
}

// Succeeds with the same Download field as SmartDownloadAsync but follows its own script entry, so
// one of the two can fail while the other works.
engine::Task<KinoaSdk::Response<KinoaSdk::FeatureSettingsDownload>> FakeKinoa::DownloadAsync(
    const std::vector<FeatureSettingsRequest>& requests, engine::CancellationToken cancellation,
    std::function<void(float)> onProgress) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : requests) list.push_back({{"key", r.Key}, {"version", r.Version}, {"compress", r.Compress}});
    Calls.Record("DownloadAsync", {{"requests", list}});
    return Answer<FeatureSettingsDownload>("DownloadAsync", [this] { return Response<FeatureSettingsDownload>::Ok(Download); });
}

engine::Task<KinoaSdk::Response<engine::Unit>> FakeKinoa::ConfigureChecksumLongPollingAsync(
    const std::vector<FeatureSettings>& tracked, ChecksumChangedHandler onChanged, engine::CancellationToken cancellation,
    int tickMilliseconds) {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& setting : tracked) keys.push_back(setting.Request.Key);
    Calls.Record("ConfigureChecksumLongPollingAsync", {{"keys", keys}, {"tick", tickMilliseconds}});
    // Nothing is polled here. The handler is stored before the script answers, so it can be called
    // through OnChecksumChanged even when the configuration fails.
    OnChecksumChanged = std::move(onChanged);
    return Answer<engine::Unit>("ConfigureChecksumLongPollingAsync", [] { return Response<engine::Unit>::Ok(engine::Unit{}); });
}

// The handler runs inside this call. Without one the batch is dropped, not kept for a handler set
// later.
void FakeKinoa::DeliverInApp(const std::vector<InAppMessagePtr>& messages) {
    if (OnInApp) OnInApp(messages);
}

// Only tells the handler. ServerState stays as it is, so set it too when GetStateAsync should
// return the changed state.
void FakeKinoa::SimulateOperatorChange(const nlohmann::json& state) {
    if (OperatorHandler) OperatorHandler(state);
}

} // namespace sdk
