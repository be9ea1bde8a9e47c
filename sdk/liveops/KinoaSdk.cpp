#include "sdk/liveops/KinoaSdk.h"

namespace sdk {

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

const char* KinoaSdk::NameOf(FeatureSettingsSource source) {
    switch (source) {
    case FeatureSettingsSource::Server: return "Server";
    case FeatureSettingsSource::Cache: return "Cache";
    case FeatureSettingsSource::BuiltIn: break;
    }
    return "BuiltIn";
}

} // namespace sdk
