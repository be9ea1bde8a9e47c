#pragma once

#include "engine/scene/Component.h"

#include <string>

// The build's version, number and time. The first object to wake with values
// fills the process-wide ones; later objects never overwrite them.
class GameVersionInfo : public engine::Component {
public:
    std::string BuildVersion;
    std::string BuildNumber;
    std::string BuildTime;

    static inline std::string buildVersion;
    static inline std::string buildNumber;
    static inline std::string buildTime;

    static const std::string& BUILD_VERSION() { return buildVersion; }
    static const std::string& BUILD_NUMBER() { return buildNumber; }
    static const std::string& BUILD_TIME() { return buildTime; }

    static void ResetForTests();

protected:
    void Awake() override;
};
