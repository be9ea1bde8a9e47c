/*
 * Downloads feature settings, keeps the good ones in memory and can watch them for checksum
 * changes. Both public downloads go through `Run`, which updates `LocalFeatureSettings` before it
 * completes the caller's task. When polling reports a change, `OnChecksumsChanged` downloads the
 * changed settings, and on success cancels the old poll and starts another. `pollingCancellation`
 * holds the source of the latest poll, so the old one must be cancelled before it is replaced.
 */
#include "liveops/KinoaFeaturesSettingsService.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "sdk/core/SdkRegistry.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace {
// Formats milliseconds since 1970 as UTC, dropping the part below a second: 86400999 becomes 86400
// seconds and reads "1970-01-02 00:00:00". An absent, zero or negative time gives an empty text.
std::string UtcText(const std::optional<int64_t>& unixMilliseconds) {
    if (!unixMilliseconds || *unixMilliseconds <= 0) return {};
    const std::time_t seconds = static_cast<std::time_t>(*unixMilliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Joins the names whose flag is true, in the map's key order: a true, b false, c true gives "a,
// c".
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

// Returns a token that is cancelled after the delay. The timer's callback shares ownership of the
// source, so the source lasts until then even if the caller keeps only the token. `keep` receives
// the source for a caller that may need to cancel sooner. Without a current runtime no timer is
// set, and only such a caller can cancel.
engine::CancellationToken KinoaFeaturesSettingsService::CancelAfter(int milliseconds,
                                                                    std::shared_ptr<engine::CancellationTokenSource>* keep) {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    if (keep != nullptr) *keep = source;
    // Dividing by 1000.0 keeps fractions of a second: 1500 ms becomes 1.5 s.
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->GetScheduler().After(milliseconds / 1000.0, [source] { source->Cancel(); }, engine::TimeKind::Unscaled);
    return source->Token();
}

engine::Task<KinoaFeaturesSettingsService::Download> KinoaFeaturesSettingsService::SmartDownloadAsync(
    std::optional<std::vector<sdk::KinoaSdk::FeatureSettingsRequest>> requests, bool configureChecksumLongPolling,
    std::optional<engine::CancellationToken> cancellation, std::function<void(float)> progressCallback) {
    // Only an absent list gets the default request; an empty list is passed on as it is.
    if (!requests) {
        sdk::KinoaSdk::FeatureSettingsRequest request;
        request.Key = "shop_items";
        request.Version = "1";
        request.GetDefault = false;
        request.Strategy = sdk::KinoaSdk::FailedDownloadStrategy::GetCachedOrBuiltIn;
        request.Compress = false;
        requests = std::vector<sdk::KinoaSdk::FeatureSettingsRequest>{request};
    }
    return Run(Kind::Smart, std::move(*requests), configureChecksumLongPolling, cancellation, std::move(progressCallback));
}

engine::Task<KinoaFeaturesSettingsService::Download> KinoaFeaturesSettingsService::DownloadAsync(
    std::vector<sdk::KinoaSdk::FeatureSettingsRequest> requests, bool configureChecksumLongPolling,
    std::optional<engine::CancellationToken> cancellation, std::function<void(float)> progressCallback) {
    return Run(Kind::Plain, std::move(requests), configureChecksumLongPolling, cancellation, std::move(progressCallback));
}

engine::Task<KinoaFeaturesSettingsService::Download> KinoaFeaturesSettingsService::Run(
    Kind kind, std::vector<sdk::KinoaSdk::FeatureSettingsRequest> requests, bool configureChecksumLongPolling,
    std::optional<engine::CancellationToken> cancellation, std::function<void(float)> progressCallback) {
    // The time limit starts here, before the download is asked for. A caller's own token replaces
    // it, so no time limit is added to that one.
    if (!cancellation) cancellation = CancelAfter(DefaultCancelMilliseconds);
    if (!progressCallback)
        progressCallback = [](float progress) {
            engine::Log::Info("Features Settings download progress changed: " + std::to_string(progress));
        };
    auto& kinoa = sdk::SdkRegistry::Kinoa();
    engine::Task<Download> download = kind == Kind::Smart ? kinoa.SmartDownloadAsync(requests, *cancellation, progressCallback)
                                                          : kinoa.DownloadAsync(requests, *cancellation, progressCallback);
    // The caller gets this separate task, not the SDK's, so it completes only after the local
    // settings have been updated.
    engine::TaskSource<Download> result;
    download.Then([result, kind, configureChecksumLongPolling](const engine::Task<Download>& task) mutable {
        // A task that failed outright passes its error on and leaves the local settings as they
        // were.
        if (!task.Succeeded()) {
            result.TrySetError(task.Error());
            return;
        }
        const Download& answer = task.Result();
        auto& service = KinoaFeaturesSettingsService::Instance();
        if (answer.IsSuccessful() && answer.Data) {
            for (const auto& setting : answer.Data->Settings) engine::Log::Info(DescribeReceived(setting));
            // Entries that are not Ok are filtered out inside `ReplaceLocal`, and again when
            // polling is configured.
            service.ReplaceLocal(answer.Data->Settings);
            if (configureChecksumLongPolling) service.ConfigureChecksumLongPolling(answer.Data->Settings);
        } else if (kind == Kind::Smart &&
                   (answer.IsConnectionError() || answer.IsResponseFailed() || answer.IsResponseCanceled())) {
            engine::Log::Error("Download failed: " + answer.ErrorMessage);
        }
        // An unsuccessful answer also completes the task as a result, not as an error, so callers
        // must check `IsSuccessful` as well as `Succeeded`.
        result.TrySetResult(answer);
    });
    return result.GetTask();
}

namespace {
std::string Keys(const std::vector<sdk::KinoaSdk::FeatureSettings>& settings) {
    std::string keys;
    for (const auto& setting : settings) {
        if (!keys.empty()) keys += ", ";
        keys += setting.Request.Key;
    }
    return keys;
}
} // namespace

void KinoaFeaturesSettingsService::ConfigureChecksumLongPolling(const std::vector<sdk::KinoaSdk::FeatureSettings>& tracked) {
    std::vector<sdk::KinoaSdk::FeatureSettings> ok;
    for (const auto& setting : tracked)
        if (setting.Status == sdk::KinoaSdk::FeatureSettingsStatus::Ok) ok.push_back(setting);
    // With nothing to watch, the current poll and its cancellation source stay as they are.
    if (ok.empty()) return;
    // Overwrites `pollingCancellation`, so from here on that member can stop only the new poll.
    // The token ends the poll after 90 s, which is three ticks of 30 s.
    const engine::CancellationToken token = CancelAfter(LongPollingCancelMilliseconds, &pollingCancellation);
    // Joined now and captured by value, since the answer arrives after this method has returned.
    const std::string keys = Keys(ok);
    sdk::SdkRegistry::Kinoa()
        .ConfigureChecksumLongPollingAsync(
            ok,
            [](const auto& changed, const auto& trackedNow) {
                KinoaFeaturesSettingsService::Instance().OnChecksumsChanged(changed, trackedNow);
            },
            token, LongPollingTickMilliseconds)
        .Then([keys](const auto& task) {
            if (task.Succeeded() && task.Result().IsSuccessful())
                engine::Log::Info("The '" + keys + "' checksum long pooling request is configured successfully.");
            else
                engine::Log::Info("Failed to configure the '" + keys + "' checksum long pooling request.");
        });
}

void KinoaFeaturesSettingsService::OnChecksumsChanged(const std::vector<sdk::KinoaSdk::FeatureSettings>& changed,
                                                      const std::vector<sdk::KinoaSdk::FeatureSettings>& tracked) {
    if (changed.empty()) return;
    std::vector<sdk::KinoaSdk::FeatureSettingsRequest> requests;
    for (const auto& setting : changed) {
        engine::Log::Info("The server checksum of the '" + setting.Request.Key + "' FS is changed. New checksum: " +
                          setting.Checksum + ".");
        // The key, version and compression are carried over, but the strategy is None, unlike the
        // cached or built-in fallback of the default smart request.
        sdk::KinoaSdk::FeatureSettingsRequest request;
        request.Key = setting.Request.Key;
        request.Version = setting.Request.Version;
        request.GetDefault = false;
        request.Strategy = sdk::KinoaSdk::FailedDownloadStrategy::None;
        request.Compress = setting.Request.Compress;
        requests.push_back(std::move(request));
    }
    // Polling is left off for this download, because `Run` would then watch just the changed
    // settings; the callback restarts it with the whole `tracked` list. That list is captured by
    // value so that it outlives this call.
    DownloadAsync(std::move(requests)).Then([tracked](const engine::Task<Download>& task) {
        auto& service = KinoaFeaturesSettingsService::Instance();
        if (task.Succeeded() && task.Result().IsSuccessful()) {
            // Must come before `ConfigureChecksumLongPolling`, which stores a new source in the
            // same member; cancelling afterwards would stop the new poll instead of the old.
            if (service.pollingCancellation) service.pollingCancellation->Cancel();
            engine::Log::Info("The Features Settings old checksums long polling is stopped: The updated Features Settings "
                              "with the changed checksum are downloaded successfully.");
            service.ConfigureChecksumLongPolling(tracked);
        } else {
            // Nothing is cancelled on failure, so the old poll goes on until its own token fires.
            engine::Log::Info("The Features Settings old checksums long polling is continue: Failed to download the updated "
                              "Features Settings with the changed checksum.");
        }
    });
}

void KinoaFeaturesSettingsService::ReplaceLocal(const std::vector<sdk::KinoaSdk::FeatureSettings>& received) {
    if (received.empty()) return;
    for (const auto& setting : received) {
        // A setting that did not arrive as Ok leaves the earlier local copy in place.
        if (setting.Status != sdk::KinoaSdk::FeatureSettingsStatus::Ok) continue;
        // Both key and version must match, so other versions of a key stay. The new copy goes to
        // the end: with A and B stored, receiving A again gives B, A.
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

// The version is not compared: if a key is stored in two versions, the one earlier in the list is
// returned. The pointer leads into `LocalFeatureSettings`, so do not hold it across a download,
// whose `ReplaceLocal` may erase or move the entries.
const sdk::KinoaSdk::FeatureSettings* KinoaFeaturesSettingsService::Find(std::string_view key) const {
    for (const auto& setting : LocalFeatureSettings)
        if (setting.Request.Key == key) return &setting;
    return nullptr;
}
