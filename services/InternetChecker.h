#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

#include <string>

// Watches whether the internet can be reached: every few seconds of real time
// it pings three public DNS resolvers and, only when the answer changes,
// raises InternetAvailabilityChanged. The addresses are build settings
// (settings/connectivity.json, "IP1" to "IP3"); the environment variable
// named ProbeAddressVariable replaces all three, so a harness running the
// game keeps its probe on this machine.
class InternetChecker : public engine::Component {
public:
    static constexpr const char* ProbeAddressVariable = "TILVARO_PROBE_ADDRESS";

    static inline engine::Event<bool> InternetAvailabilityChanged;
    static bool InternetAvailable() { return internetAvailable; }

    std::string IP1;
    std::string IP2;
    std::string IP3;
    float CheckDelay = 2;
    float MaxResponseTime = 3;

    // Starts a probe unless one is running.
    void Initialize();

    // Forgets the last result, as a new process would. For tests.
    static void ResetForTests() { internetAvailable = true; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine Probe();
    void StartProbe();

    inline static bool internetAvailable = true;
    bool exInternetStatus = true;
    bool isRunning = false;
};
