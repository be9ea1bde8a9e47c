/*
 * Collects breadcrumbs in memory behind a mutex, so they can be logged and read from different
 * threads.
 */
#pragma once

#include "sdk/crash/CrashlyticsSdk.h"

#include <mutex>
#include <string>
#include <vector>

namespace sdk {

// Keeps every breadcrumb in order.
class FakeCrashlytics final : public CrashlyticsSdk {
public:
    void Log(const std::string& message) override {
        std::lock_guard lock(mutex);
        messages.push_back(message);
    }
    // Returns a copy taken under the lock, which later Log calls do not change.
    std::vector<std::string> Messages() const {
        std::lock_guard lock(mutex);
        return messages;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> messages;
};

} // namespace sdk
