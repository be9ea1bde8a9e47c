#pragma once

#include "engine/platform/JsonDataFile.h"
#include "sdk/liveops/KinoaSdk.h"
#include "sdk/liveops/LocalKinoaInbox.h"

#include <memory>

namespace sdk {

// LiveOps for one player on one machine. The "server" is liveops_state.json
// in the data folder: opening a session stores the state sent with it, and the
// next launch's GetStateAsync gets it back. Events are appended to
// liveops.jsonl. Feature settings come from settings/liveops.json
// ("FeatureSettings": [{Key, Version, Data}], source BuiltIn); a key it does not
// hold answers KeyMissing; they do not change while the game runs. Messages
// and operator changes of the player state come from the operator's inbox
// file (LocalKinoaInbox). Every answer arrives on a later frame.
class LocalKinoa final : public KinoaSdk, public std::enable_shared_from_this<LocalKinoa> {
public:
    static constexpr const char* StateFile = "liveops_state.json";

    void SetLogLevel(LogLevel level) override {}
    engine::Task<Response<engine::Unit>> InitializeAsync(const Settings& settings) override;
    std::string PlayerId() const override { return playerId; }
    void SetPlayerId(const std::string& id) override { playerId = id; }
    LocalKinoa();
    ~LocalKinoa() override;
    // An operator's change also becomes the server's copy of the state.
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
    void SetMessageHandlers(CommandHandler onCommand, InAppHandler onInApp) override;
    // The inbox file's messages, once the game session is open.
    engine::Task<Response<SessionStartAnswer>> SendSessionStartEventAsync(const PlayerState& state) override;
    engine::Task<Response<EligibilityAnswer>> UseInboxMessageEligibilityAsync(const InAppMessage& message) override;
    void SendCollectedResourceEvent(const CollectedResourceEvent& event, const PlayerState& state) override;
    engine::Task<Response<FeatureSettingsDownload>> DownloadAsync(const std::vector<FeatureSettingsRequest>& requests,
                                                                  engine::CancellationToken cancellation,
                                                                  std::function<void(float)> onProgress) override;
    // The settings are the build's own and never change: configured, never called back.
    engine::Task<Response<engine::Unit>> ConfigureChecksumLongPollingAsync(const std::vector<FeatureSettings>& tracked,
                                                                           ChecksumChangedHandler onChanged,
                                                                           engine::CancellationToken cancellation,
                                                                           int tickMilliseconds) override;

    const LocalKinoaInbox& Inbox() const { return *inbox; }

private:
    void StoreState(const PlayerState& state) const;

    bool initialized = false;
    std::string playerId;
    std::shared_ptr<LocalKinoaInbox> inbox = std::make_shared<LocalKinoaInbox>();
    // A damaged file is kept aside; one that cannot be read is never replaced.
    mutable engine::JsonDataFile stateFile{StateFile, "[LocalKinoa]", {.MaxBytes = 1u << 20}};
};

} // namespace sdk
