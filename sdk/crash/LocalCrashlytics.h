#pragma once

#include "sdk/crash/CrashlyticsSdk.h"

namespace sdk {

// Appends each breadcrumb to breadcrumbs.jsonl.
class LocalCrashlytics final : public CrashlyticsSdk {
public:
    void Log(const std::string& message) override;
};

} // namespace sdk
