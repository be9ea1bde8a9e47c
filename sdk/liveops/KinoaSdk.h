#pragma once

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "sdk/liveops/InAppMessage.h"
#include "sdk/liveops/PlayerState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The LiveOps SDK (Kinoa) as the game calls it. Asynchronous operations return
// tasks that complete on the main thread with a response.
class KinoaSdk {
public:
    enum class LogLevel { Verbose, Info, Warning, Error };
    enum class ResponseStatus { Success, ConnectionError, ResponseFailed, ResponseCanceled };

    template <class T>
    struct Response {
        ResponseStatus Status = ResponseStatus::Success;
        std::optional<T> Data;
        std::string ErrorMessage;
        bool IsSuccessful() const { return Status == ResponseStatus::Success; }
        bool IsConnectionError() const { return Status == ResponseStatus::ConnectionError; }
        bool IsResponseFailed() const { return Status == ResponseStatus::ResponseFailed; }
        bool IsResponseCanceled() const { return Status == ResponseStatus::ResponseCanceled; }
        static Response Ok(std::optional<T> data = std::nullopt) { return {ResponseStatus::Success, std::move(data), {}}; }
        static Response Fail(ResponseStatus status, std::string message) { return {status, std::nullopt, std::move(message)}; }
    };

    struct NetworkConfiguration {
        double TimeoutSeconds = 30;
        bool RetryOnConnectionErrorOnly = true;
        bool Exponential = true;
        int MaxRetries = 3;
        double FirstDelaySeconds = 5;
        double MaxDelaySeconds = 60;
    };
    struct Settings {
        std::string GameId;
        std::string GameToken;
        bool PersonalDataAllowed = true;
        NetworkConfiguration Network;
        bool TickEvents = false;
        bool EventSecurityValidation = true;
        bool ServiceTime = true;
        bool LanguageAutoResolving = false;
    };

    enum class FeatureSettingsStatus {
        None = 0,
        Ok = 1,
        KeyMissing,
        VersionMissing,
        DefaultMissing,
        MetadataMissing,
        InvalidChecksum,
        DownloadFailed,
        DownloadCancelled,
    };
    enum class FeatureSettingsSource { Server, Cache, BuiltIn };
    enum class FailedDownloadStrategy { None, GetCachedOrBuiltIn };
    struct FeatureSettingsRequest {
        std::string Key;
        std::string Version;
        bool GetDefault = false;
        FailedDownloadStrategy Strategy = FailedDownloadStrategy::GetCachedOrBuiltIn;
        bool Compress = false;
        std::string Checksum;
    };
    struct FeatureSettings {
        FeatureSettingsRequest Request;
        FeatureSettingsStatus Status = FeatureSettingsStatus::None;
        FeatureSettingsSource Source = FeatureSettingsSource::Server;
        std::string ConfigurationName;
        std::map<std::string, bool> Audiences;
        std::map<std::string, bool> UserLists;
        // Unix milliseconds.
        std::optional<int64_t> StartTime;
        std::optional<int64_t> EndTime;
        std::string Checksum;
        // The setting's document (for the game's settings, an array of entries).
        nlohmann::json Data;
    };
    struct FeatureSettingsDownload {
        std::vector<FeatureSettings> Settings;
    };
    struct PaymentEvent {
        std::string ProductId;
        double Amount = 0;
        std::string Currency;
        // The in-app message the purchase came from; empty for none.
        std::string InAppMessageId;
    };

    struct SessionStartAnswer {
        std::vector<InAppMessagePtr> InboxMessages;
    };
    struct EligibilityAnswer {
        bool Processed = false;
        // Uses left on the service after this one.
        int64_t ActualEligibility = 0;
    };
    struct CollectedResourceEvent {
        std::string InAppMessageUuid;
        std::string InAppMessageId;
        std::optional<int> Level;
    };
    using CommandHandler = std::function<void(const InAppMessage&)>;
    using InAppHandler = std::function<void(const std::vector<InAppMessagePtr>&)>;
    // Changed settings first, then the tracked ones.
    using ChecksumChangedHandler =
        std::function<void(const std::vector<FeatureSettings>& changed, const std::vector<FeatureSettings>& tracked)>;

    static const char* NameOf(FeatureSettingsStatus status);
    static const char* NameOf(FeatureSettingsSource source);

    virtual ~KinoaSdk() = default;
    virtual void SetLogLevel(LogLevel level) = 0;
    virtual engine::Task<Response<engine::Unit>> InitializeAsync(const Settings& settings) = 0;
    virtual std::string PlayerId() const = 0;
    virtual void SetPlayerId(const std::string& playerId) = 0;
    // The handler gets the state node an operator changed.
    virtual void SetStateChangedByOperatorHandler(std::function<void(const nlohmann::json&)> handler) = 0;
    virtual engine::Task<Response<engine::Unit>> ApproveStateChangesAsync() = 0;
    // The server's copy of the player's state.
    virtual engine::Task<Response<nlohmann::json>> GetStateAsync(const std::string& playerId) = 0;
    virtual engine::Task<Response<engine::Unit>> OpenSessionAsync(const PlayerState& state,
                                                                  const NetworkConfiguration& network) = 0;
    virtual void SendCustomEvent(const std::string& name, const nlohmann::ordered_json& parameters,
                                 const PlayerState& state) = 0;
    virtual void SendPaymentEvent(const PaymentEvent& event, const PlayerState& state) = 0;
    virtual void SendLevelUpEvent(int level, const PlayerState& state) = 0;
    virtual engine::Task<Response<FeatureSettingsDownload>> SmartDownloadAsync(
        const std::vector<FeatureSettingsRequest>& requests, engine::CancellationToken cancellation,
        std::function<void(float)> onProgress) = 0;
    // Messaging. The base answers as a service without messages would: no
    // handler is ever called, the start-session inbox is empty and an
    // eligibility cannot be used.
    virtual void InitializeMessaging(bool inAppSecurityValidation) {}
    virtual void SetMessageHandlers(CommandHandler onCommand, InAppHandler onInApp) {}
    virtual engine::Task<Response<SessionStartAnswer>> SendSessionStartEventAsync(const PlayerState& state);
    virtual engine::Task<Response<EligibilityAnswer>> UseInboxMessageEligibilityAsync(const InAppMessage& message);
    virtual void SendCollectedResourceEvent(const CollectedResourceEvent& event, const PlayerState& state) {}
    // A plain download, without the cached or built-in fallback.
    virtual engine::Task<Response<FeatureSettingsDownload>> DownloadAsync(
        const std::vector<FeatureSettingsRequest>& requests, engine::CancellationToken cancellation,
        std::function<void(float)> onProgress);
    // Watches the tracked settings' checksums every `tickMilliseconds` until
    // cancelled; `onChanged` hears of those the server changed.
    virtual engine::Task<Response<engine::Unit>> ConfigureChecksumLongPollingAsync(
        const std::vector<FeatureSettings>& tracked, ChecksumChangedHandler onChanged,
        engine::CancellationToken cancellation, int tickMilliseconds);
    // The service's currency for an ISO 4217 code; false when it has none.
    virtual bool TryConvertCurrency(const std::string& isoCurrencyCode, std::string& serviceCurrency) const = 0;
};

} // namespace sdk
