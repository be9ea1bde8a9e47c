#include "liveops/KinoaFeaturesSettingsService.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "sdk/core/SdkRegistry.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace {
std::string UtcText(const std::optional<int64_t>& unixMilliseconds) {
    if (!unixMilliseconds || *unixMilliseconds <= 0) return {};
    const std::time_t seconds = static_cast<std::time_t>(*unixMilliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string Flagged(const std::map<std::string, bool>& names) {
    std::string out;
    for (const auto& [name, member] : names) {
        if (!member) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}
} // namespace

std::string KinoaFeaturesSettingsService::DescribeReceived(const sdk::KinoaSdk::FeatureSettings& s) {
    return std::string("The requested Features Settings were received:") + "\nStatus: " + sdk::KinoaSdk::NameOf(s.Status) +
           ". Source: " + sdk::KinoaSdk::NameOf(s.Source) + ". Key: " + s.Request.Key + ". Version: " + s.Request.Version +
           ". Configuration: " + s.ConfigurationName + ". Checksum: " + s.Checksum + ". Start Time: " +
           UtcText(s.StartTime) + ". End Time: " + UtcText(s.EndTime) + ". Audiences: " + Flagged(s.Audiences) +
           ". User Lists: " + Flagged(s.UserLists) + ". ";
}

engine::Task<KinoaFeaturesSettingsService::Download> KinoaFeaturesSettingsService::SmartDownloadAsync(
    std::optional<std::vector<sdk::KinoaSdk::FeatureSettingsRequest>> requests, bool configureChecksumLongPolling,
    std::optional<engine::CancellationToken> cancellation, std::function<void(float)> progressCallback) {
    if (!requests) {
        sdk::KinoaSdk::FeatureSettingsRequest request;
        request.Key = "shop_items";
        request.Version = "1";
        request.GetDefault = false;
        request.Strategy = sdk::KinoaSdk::FailedDownloadStrategy::GetCachedOrBuiltIn;
        request.Compress = false;
        requests = std::vector<sdk::KinoaSdk::FeatureSettingsRequest>{request};
    }
    if (!cancellation) {
        auto source = std::make_shared<engine::CancellationTokenSource>();
        cancellation = source->Token();
        if (engine::Runtime* runtime = engine::Runtime::Current())
            runtime->GetScheduler().After(
                DefaultCancelMilliseconds / 1000.0, [source] { source->Cancel(); }, engine::TimeKind::Unscaled);
    }
    if (!progressCallback)
        progressCallback = [](float progress) {
            engine::Log::Info("Features Settings download progress changed: " + std::to_string(progress));
        };
    engine::TaskSource<Download> result;
    sdk::SdkRegistry::Kinoa()
        .SmartDownloadAsync(*requests, *cancellation, progressCallback)
        .Then([result](const engine::Task<Download>& task) mutable {
            if (!task.Succeeded()) {
                result.TrySetError(task.Error());
                return;
            }
            const Download& answer = task.Result();
            if (answer.IsSuccessful() && answer.Data) {
                for (const auto& setting : answer.Data->Settings) engine::Log::Info(DescribeReceived(setting));
                KinoaFeaturesSettingsService::Instance().ReplaceLocal(answer.Data->Settings);
            } else if (answer.IsConnectionError() || answer.IsResponseFailed() || answer.IsResponseCanceled()) {
                engine::Log::Error("Download failed: " + answer.ErrorMessage);
            }
            result.TrySetResult(answer);
        });
    (void)configureChecksumLongPolling;
    return result.GetTask();
}

void KinoaFeaturesSettingsService::ReplaceLocal(const std::vector<sdk::KinoaSdk::FeatureSettings>& received) {
    if (received.empty()) return;
    for (const auto& setting : received) {
        if (setting.Status != sdk::KinoaSdk::FeatureSettingsStatus::Ok) continue;
        std::erase_if(LocalFeatureSettings, [&setting](const sdk::KinoaSdk::FeatureSettings& local) {
            return local.Request.Key == setting.Request.Key && local.Request.Version == setting.Request.Version;
        });
        LocalFeatureSettings.push_back(setting);
    }
    std::string lines;
    for (const auto& local : LocalFeatureSettings) {
        if (!lines.empty()) lines += "\n";
        lines += "Key: " + local.Request.Key + ", Version: " + local.Request.Version + ", Checksum: " + local.Checksum;
    }
    engine::Log::Info("The local Features Settings collection is updated: \n " + lines);
}

const sdk::KinoaSdk::FeatureSettings* KinoaFeaturesSettingsService::Find(std::string_view key) const {
    for (const auto& setting : LocalFeatureSettings)
        if (setting.Request.Key == key) return &setting;
    return nullptr;
}
