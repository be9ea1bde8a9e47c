/*
 * Gives the names of two enums and the default answers of the KinoaSdk operations that a subclass
 * need not override. The defaults ignore their arguments, build a fixed response and hand it to
 * AnswerNextFrame, which passes it to the scheduler and returns a task. Callers can thus wait on
 * them just as on a real service.
 */
#include "sdk/liveops/KinoaSdk.h"

#include "sdk/core/SdkScheduler.h"

namespace sdk {

// The last case breaks out to the final return, so the function has a result for any value. A
// status added without a case would be named "DownloadCancelled".
const char* KinoaSdk::NameOf(FeatureSettingsStatus status) {
    switch (status) {
    case FeatureSettingsStatus::None: return "None";
    case FeatureSettingsStatus::Ok: return "Ok";
    case FeatureSettingsStatus::KeyMissing: return "KeyMissing";
    case FeatureSettingsStatus::VersionMissing: return "VersionMissing";
    case FeatureSettingsStatus::DefaultMissing: return "DefaultMissing";
    case FeatureSettingsStatus::MetadataMissing: return "MetadataMissing";
    case FeatureSettingsStatus::InvalidChecksum: return "InvalidChecksum";
    case FeatureSettingsStatus::DownloadFailed: return "DownloadFailed";
    case FeatureSettingsStatus::DownloadCancelled: break;
    }
    return "DownloadCancelled";
}

namespace {
// The lambda holds its own copies of the source and the response, because the locals here end when
// the function returns. It is mutable so that it can set the result on its copy.
template <class T>
engine::Task<KinoaSdk::Response<T>> AnswerNextFrame(KinoaSdk::Response<T> response) {
    engine::TaskSource<KinoaSdk::Response<T>> source;
    SdkScheduler::Soon([source, response]() mutable { source.TrySetResult(response); });
    return source.GetTask();
}
} // namespace

engine::Task<KinoaSdk::Response<KinoaSdk::SessionStartAnswer>> KinoaSdk::SendSessionStartEventAsync(const PlayerState&) {
    return AnswerNextFrame(Response<SessionStartAnswer>::Ok(SessionStartAnswer{}));
}

engine::Task<KinoaSdk::Response<KinoaSdk::EligibilityAnswer>> KinoaSdk::UseInboxMessageEligibilityAsync(const InAppMessage&) {
    return AnswerNextFrame(Response<EligibilityAnswer>::Fail(ResponseStatus::ResponseFailed, "Messaging is not available"));
}

// The progress callback is dropped without being called, so callers must rely on the task alone to
// learn that the download ended.
engine::Task<KinoaSdk::Response<KinoaSdk::FeatureSettingsDownload>> KinoaSdk::DownloadAsync(
    const std::vector<FeatureSettingsRequest>&, engine::CancellationToken, std::function<void(float)>) {
    return AnswerNextFrame(Response<FeatureSettingsDownload>::Fail(ResponseStatus::ResponseFailed, "Download is not available"));
}

engine::Task<KinoaSdk::Response<engine::Unit>> KinoaSdk::ConfigureChecksumLongPollingAsync(
    const std::vector<FeatureSettings>&, ChecksumChangedHandler, engine::CancellationToken, int) {
    return AnswerNextFrame(Response<engine::Unit>::Fail(ResponseStatus::ResponseFailed, "Long polling is not available"));
}

const char* KinoaSdk::NameOf(FeatureSettingsSource source) {
    switch (source) {
    case FeatureSettingsSource::Server: return "Server";
    case FeatureSettingsSource::Cache: return "Cache";
    case FeatureSettingsSource::BuiltIn: break;
    }
    return "BuiltIn";
}

} // namespace sdk
