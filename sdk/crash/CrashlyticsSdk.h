#pragma once

#include <string>

namespace sdk {

// Crash breadcrumbs: short texts kept with the next crash report.
class CrashlyticsSdk {
public:
    virtual ~CrashlyticsSdk() = default;
    virtual void Log(const std::string& message) = 0;
};

} // namespace sdk
