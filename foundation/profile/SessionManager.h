#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/profile/SessionInfo.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

#include <optional>
#include <string>

namespace Corvend {

// Counts launches and returns after a long enough stay in the background, on
// the device's local clock.
class SessionManager : public engine::Component {
public:
    static inline engine::Event<SessionInfo> OnSessionUpdatedEvent;

    bool isFreshLauched = true;
    TimeSpan backgroundThreshHoldTimeSpan = TimeSpan::FromSeconds(120);

    SessionInfo getCurrentSessionInfo() const { return currentSessionInfo; }

    // "currentSessionOfDay_" + year + "_" + day of the year (1 on 1 January).
    static std::string DayKey(const DateTime& localMoment);
    static std::string EncodeDate(const DateTime& moment);
    // Nullopt for text that is not a stored moment.
    static std::optional<DateTime> DecodeDate(const std::string& text);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void CountSessionSoon();
    void CountSession();

    SessionInfo currentSessionInfo;
};

} // namespace Corvend
