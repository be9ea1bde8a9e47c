#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"
#include "sdk/liveops/KinoaSdk.h"

#include <map>
#include <optional>

namespace sdk {

// A scripted LiveOps SDK. Records every call by method name (events with
// {name, params, state}, {product_id, amount, currency, state} and {level,
// state}). Tasks answer by the script of the same name: success completes with
// the values below, a failure with ResponseFailed and the reason (a reason
// "connection" gives ConnectionError), Late when DeliverLate is called, None
// never.
class FakeKinoa final : public KinoaSdk {
public:
    void SetLogLevel(LogLevel level) override { Calls.Record("SetLogLevel", {{"level", static_cast<int>(level)}}); }
    engine::Task<Response<engine::Unit>> InitializeAsync(const Settings& settings) override;
    std::string PlayerId() const override { return CurrentPlayerId; }
    void SetPlayerId(const std::string& id) override;
    void SetStateChangedByOperatorHandler(std::function<void(const nlohmann::json&)> handler) override;
    engine::Task<Response<engine::Unit>> ApproveStateChangesAsync() override;
    engine::Task<Response<nlohmann::json>> GetStateAsync(const std::string& playerId) override;
    engine::Task<Response<engine::Unit>> OpenSessionAsync(const PlayerState& state,
                                                          const NetworkConfiguration& network) override;
    void SendCustomEvent(const std::string& name, const nlohmann::ordered_json& parameters,
                         const PlayerState& state) override;
    void SendPaymentEvent(const PaymentEvent& event, const PlayerState& state) override;
    void SendLevelUpEvent(int level, const PlayerState& state) override;
    engine::Task<Response<FeatureSettingsDownload>> SmartDownloadAsync(const std::vector<FeatureSettingsRequest>& requests,
                                                                       engine::CancellationToken cancellation,
                                                                       std::function<void(float)> onProgress) override;
    bool TryConvertCurrency(const std::string& isoCurrencyCode, std::string& serviceCurrency) const override;
    void InitializeMessaging(bool inAppSecurityValidation) override;
    void SetMessageHandlers(CommandHandler onCommand, InAppHandler onInApp) override;
    engine::Task<Response<SessionStartAnswer>> SendSessionStartEventAsync(const PlayerState& state) override;
    // The service counts uses per message instance, starting from the message's Actual.
    engine::Task<Response<EligibilityAnswer>> UseInboxMessageEligibilityAsync(const InAppMessage& message) override;
    void SendCollectedResourceEvent(const CollectedResourceEvent& event, const PlayerState& state) override;
    engine::Task<Response<FeatureSettingsDownload>> DownloadAsync(const std::vector<FeatureSettingsRequest>& requests,
                                                                  engine::CancellationToken cancellation,
                                                                  std::function<void(float)> onProgress) override;
    engine::Task<Response<engine::Unit>> ConfigureChecksumLongPollingAsync(const std::vector<FeatureSettings>& tracked,
                                                                           ChecksumChangedHandler onChanged,
                                                                           engine::CancellationToken cancellation,
                                                                           int tickMilliseconds) override;

    // The service delivers a batch of in-app messages to the game's handler.
    void DeliverInApp(const std::vector<InAppMessagePtr>& messages);
    // An operator changes the player's state on the server.
    void SimulateOperatorChange(const nlohmann::json& state);

    std::string CurrentPlayerId;
    // The server's copy returned by GetStateAsync; none answers with no data.
    std::optional<nlohmann::json> ServerState;
    FeatureSettingsDownload Download;
    // The start-session answer's inbox.
    std::vector<InAppMessagePtr> Inbox;
    // Uses left per message instance; a message not listed starts at its own Actual.
    std::map<std::string, int64_t> EligibilityLeft;
    CommandHandler OnCommand;
    InAppHandler OnInApp;
    ChecksumChangedHandler OnChecksumChanged;
    // Currencies the service knows; empty accepts every three-letter code.
    std::vector<std::string> KnownCurrencies;
    std::function<void(const nlohmann::json&)> OperatorHandler;
    CallRecorder Calls;
    FakeScript Script;

private:
    template <class T>
    engine::Task<Response<T>> Answer(const char* operation, std::function<Response<T>()> success);
};

} // namespace sdk
