#pragma once

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "sdk/liveops/KinoaSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The LiveOps feature settings the game holds in memory: downloaded once per
// launch ("shop_items" version 1) and read by the design data.
class KinoaFeaturesSettingsService : public Common::Singleton<KinoaFeaturesSettingsService> {
public:
    using Download = sdk::KinoaSdk::Response<sdk::KinoaSdk::FeatureSettingsDownload>;

    static constexpr int DefaultCancelMilliseconds = 10000;
    static constexpr int LongPollingCancelMilliseconds = 90000;
    static constexpr int LongPollingTickMilliseconds = 30000;

    // Only settings with status Ok; a newer one replaces the entry of the same key and version.
    std::vector<sdk::KinoaSdk::FeatureSettings> LocalFeatureSettings;

    // Without requests: "shop_items" version 1, no default, cached or built-in
    // fallback, uncompressed; without a cancellation: one that fires after 10 s.
    engine::Task<Download> SmartDownloadAsync(std::optional<std::vector<sdk::KinoaSdk::FeatureSettingsRequest>> requests = std::nullopt,
                                              bool configureChecksumLongPolling = false,
                                              std::optional<engine::CancellationToken> cancellation = std::nullopt,
                                              std::function<void(float)> progressCallback = nullptr);

    // The same without the cached or built-in fallback; its failures are not logged.
    engine::Task<Download> DownloadAsync(std::vector<sdk::KinoaSdk::FeatureSettingsRequest> requests,
                                         bool configureChecksumLongPolling = false,
                                         std::optional<engine::CancellationToken> cancellation = std::nullopt,
                                         std::function<void(float)> progressCallback = nullptr);
    // Watches the Ok settings among `tracked` for a server checksum change and
    // downloads the changed ones again; fire and forget.
    void ConfigureChecksumLongPolling(const std::vector<sdk::KinoaSdk::FeatureSettings>& tracked);

    // The first local setting with the key; null when there is none.
    const sdk::KinoaSdk::FeatureSettings* Find(std::string_view key) const;

    static std::string DescribeReceived(const sdk::KinoaSdk::FeatureSettings& setting);

private:
    enum class Kind { Smart, Plain };
    engine::Task<Download> Run(Kind kind, std::vector<sdk::KinoaSdk::FeatureSettingsRequest> requests,
                               bool configureChecksumLongPolling, std::optional<engine::CancellationToken> cancellation,
                               std::function<void(float)> progressCallback);
    void OnChecksumsChanged(const std::vector<sdk::KinoaSdk::FeatureSettings>& changed,
                            const std::vector<sdk::KinoaSdk::FeatureSettings>& tracked);
    static engine::CancellationToken CancelAfter(int milliseconds, std::shared_ptr<engine::CancellationTokenSource>* keep = nullptr);

    std::shared_ptr<engine::CancellationTokenSource> pollingCancellation;
    void ReplaceLocal(const std::vector<sdk::KinoaSdk::FeatureSettings>& received);
};
