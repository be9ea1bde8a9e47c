#pragma once

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "sdk/liveops/KinoaSdk.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The LiveOps feature settings the game holds in memory: downloaded once per
// launch ("shop_items" version 1) and read by the design data.
class KinoaFeaturesSettingsService : public Common::Singleton<KinoaFeaturesSettingsService> {
public:
    using Download = sdk::KinoaSdk::Response<sdk::KinoaSdk::FeatureSettingsDownload>;

    static constexpr int DefaultCancelMilliseconds = 10000;

    // Only settings with status Ok; a newer one replaces the entry of the same key and version.
    std::vector<sdk::KinoaSdk::FeatureSettings> LocalFeatureSettings;

    // Without requests: "shop_items" version 1, no default, cached or built-in
    // fallback, uncompressed; without a cancellation: one that fires after 10 s.
    engine::Task<Download> SmartDownloadAsync(std::optional<std::vector<sdk::KinoaSdk::FeatureSettingsRequest>> requests = std::nullopt,
                                              bool configureChecksumLongPolling = false,
                                              std::optional<engine::CancellationToken> cancellation = std::nullopt,
                                              std::function<void(float)> progressCallback = nullptr);

    // The first local setting with the key; null when there is none.
    const sdk::KinoaSdk::FeatureSettings* Find(std::string_view key) const;

    static std::string DescribeReceived(const sdk::KinoaSdk::FeatureSettings& setting);

private:
    void ReplaceLocal(const std::vector<sdk::KinoaSdk::FeatureSettings>& received);
};
