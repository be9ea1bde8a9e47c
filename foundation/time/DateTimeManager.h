#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineRunner.h"
#include "foundation/time/DateTime.h"

#include <cstdint>

class UnbiasedTimeByHttp;

// Trusted time for the rest of the game (a static facade over the clock) and
// the once-a-day look at the player's subscriptions: as soon as time and the
// store are ready, then on each focus gain that finds 23 hours passed. The
// component sits on a start-up object next to the clock, created after it.
class DateTimeManager : public engine::Component {
public:
    static constexpr double RecheckIntervalHours = 23;

    ~DateTimeManager() override;

    // Trusted UTC now; the device's UTC while no clock exists.
    static DateTime Now();
    static bool IsUpToDate();
    // One blocking request on the caller's thread (bounded by the clock's time-out).
    static void RefreshDateTime();
    // True when trusted time is known; otherwise one blocking refresh, then asks again.
    static bool ReadyToUse();

    // Runs the subscription re-check when 23 hours have passed since the last one.
    void UpdateUserData();

    DateTime LastUpdateUserDateTime() const { return lastUpdateUserDateTime; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void OnTimeReceived(bool success, DateTime time);
    engine::Routine CheckUpdateUserDate();
    void Unsubscribe();

    bool isFirstTimeUpdated = false;
    engine::RoutineHandle checkUpdateUserDateCoroutine;
    DateTime lastUpdateUserDateTime = DateTime::MinValue();
    engine::Weak<UnbiasedTimeByHttp> clock;
    uint64_t subscription = 0;
};
