/*
 * Update asks for a probe every frame, and isRunning lets one run at a time. A probe pings three
 * addresses, takes the first answer as success, publishes a change and then rests before it clears
 * the flag.
 */
#include "services/InternetChecker.h"

#include "engine/scene/Runtime.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/network/ConnectivitySdk.h"

#include <cstdlib>
#include <memory>
#include <vector>

void InternetChecker::Awake() {
    auto settings = sdk::SdkSettings::Load("connectivity");
    const char* only = std::getenv(ProbeAddressVariable);
    auto address = [&settings, only](const char* key) {
        return only != nullptr && *only != '\0' ? std::string(only) : sdk::SdkSettings::Text(settings, key);
    };
    // An address already set on the component wins over the environment variable and the settings.
    if (IP1.empty()) IP1 = address("IP1");
    if (IP2.empty()) IP2 = address("IP2");
    if (IP3.empty()) IP3 = address("IP3");
}

void InternetChecker::Initialize() { StartProbe(); }

void InternetChecker::Update() { StartProbe(); }

void InternetChecker::StartProbe() {
    if (isRunning || !IsActiveAndEnabled()) return;
    StartRoutine(Probe());
}

engine::Routine InternetChecker::Probe() {
    bool success = false;
    isRunning = true;
    auto& connectivity = sdk::SdkRegistry::Connectivity();
    if (connectivity.IsNetworkReachable()) {
        std::vector<std::shared_ptr<sdk::ConnectivitySdk::Ping>> pings{
            connectivity.StartPing(IP1), connectivity.StartPing(IP2), connectivity.StartPing(IP3)};
        engine::Time& time = GetRuntime().Time();
        // Unscaled time keeps the limit working while game time is paused. With the defaults, a
        // probe without answers takes about 3 seconds, plus 2 of rest.
        const engine::Ticks deadline = time.UnscaledTicks() + engine::SecondsToTicks(MaxResponseTime);
        co_await engine::NextFrame();
        for (;;) {
            if (time.UnscaledTicks() >= deadline) break;
            bool answered = false;
            for (const auto& ping : pings) answered = answered || ping->IsDone.load();
            if (answered) {
                success = true;
                break;
            }
            co_await engine::WaitForSecondsRealtime(0.05);
        }
    }
    internetAvailable = success;
    if (internetAvailable != exInternetStatus) {
        exInternetStatus = internetAvailable;
        InternetAvailabilityChanged.Invoke(internetAvailable);
    }
    co_await engine::WaitForSecondsRealtime(CheckDelay);
    // Cleared only after the rest, which is what spaces the probes.
    isRunning = false;
}
