/*
 * Keeps one flag, which Init sets from the settings, and turns app activation into a line of the
 * analytics journal.
 */
#include "sdk/social/LocalFacebook.h"

#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {

void LocalFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    const bool hasApp = !SdkSettings::Text(SdkSettings::Load("facebook"), "AppId").empty();
    std::weak_ptr<LocalFacebook> self = weak_from_this();
    SdkScheduler::Soon([self, onInitComplete, hasApp] {
        // If the object is gone by now only the flag is skipped; the completion still runs.
        if (auto sdk = self.lock()) sdk->initialized = hasApp;
        if (onInitComplete) onInitComplete();
    });
}

void LocalFacebook::ActivateApp() { JournalWriter::Append("analytics.jsonl", {{"sink", "facebook"}, {"kind", "activate_app"}}); }

} // namespace sdk
