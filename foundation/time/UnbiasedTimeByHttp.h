#pragma once

#include "engine/core/Event.h"
#include "engine/net/WebResponse.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TrustedTimeSettings.h"

#include <cstdint>
#include <string_view>

namespace engine {
class WebClient;
}

// The trusted clock: UTC taken from the "date" header of a public web site
// and carried forward with the engine's unscaled time, so changing the device
// clock moves nothing. Until the first answer it runs from the device's UTC
// at start-up. One instance, on a start-up object that lives for the run.
class UnbiasedTimeByHttp : public engine::Component {
public:
    // Tests pass their own settings and web client; the game uses the shipped
    // settings and the engine's client.
    explicit UnbiasedTimeByHttp(TrustedTimeSettings settings = TrustedTimeSettings::Load(),
                                engine::WebClient* client = nullptr);
    ~UnbiasedTimeByHttp() override;

    // The live clock, or null before it exists.
    static UnbiasedTimeByHttp* Instance();

    // Raised after each successful update with true and the new trusted time.
    engine::Event<bool, ::DateTime> OnTimeReceive;

    // True once network time has arrived in this run; never cleared.
    bool IsUpToDate() const { return isUpToDate; }

    // The last network time plus the unscaled time since it was taken.
    ::DateTime DateTime() const;
    uint64_t timeSinceLastUpdate() const { return NowMilliseconds() - lastUpdateNetworkTime; }

    // Asks the start-up address and waits for the answer, at most the settings' time-out.
    void RefreshDateTime();
    // Takes a "date" header value; refuses (logged, previous time kept) anything that is not an exact HTTP date.
    bool UpdateDateTime(std::string_view networkTime);
    // Asks the refresh address without waiting; a refresh already running makes this do nothing.
    void RefreshDateTimeAsync();
    bool IsRefreshingAsync() const { return isRefreshingAsync; }

    const TrustedTimeSettings& Settings() const { return settings; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    uint64_t NowMilliseconds() const;
    engine::WebClient& Client() const;
    void HandleRefreshAnswer(const engine::Task<engine::WebResponse>& request);

    TrustedTimeSettings settings;
    engine::WebClient* client;
    bool isUpToDate = false;
    ::DateTime lastNetworkTime;
    uint64_t lastUpdateNetworkTime = 0;
    bool isRefreshingAsync = false;
    uint64_t refreshOnFocusThreshold = 1000;
};
