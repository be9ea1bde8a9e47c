/*
 * Forwards static time queries to the one clock instance and, as a component, schedules the
 * subscription re-check. Awake subscribes to the clock's event; the first successful answer starts
 * a routine that polls until time and store are both ready, then calls UpdateUserData. Later focus
 * gains call the same method, and its interval test decides whether anything runs. Awake must come
 * after the clock's own, since it looks the clock up just once.
 */
#include "foundation/time/DateTimeManager.h"

#include "engine/core/Log.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/StoreSubscriptionHooks.h"
#include "foundation/time/UnbiasedTimeByHttp.h"

DateTimeManager::~DateTimeManager() { Unsubscribe(); }

DateTime DateTimeManager::Now() {
    if (UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance()) return clock->DateTime();
    return DeviceClock::UtcNow();
}

bool DateTimeManager::IsUpToDate() {
    UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance();
    return clock != nullptr && clock->IsUpToDate();
}

void DateTimeManager::RefreshDateTime() {
    if (UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance()) clock->RefreshDateTime();
}

bool DateTimeManager::ReadyToUse() {
    if (IsUpToDate()) return true;
    // A successful refresh raises the clock's event inside this call, so the subscribed handler
    // may already have started its routine when this returns.
    RefreshDateTime();
    return IsUpToDate();
}

void DateTimeManager::Awake() {
    UnbiasedTimeByHttp* trusted = UnbiasedTimeByHttp::Instance();
    if (trusted == nullptr) {
        // The start-up order makes the clock first; without it there is no trusted time to wait for.
        engine::Log::Warning("[DateTimeManager] Awake: no trusted clock; subscriptions are not re-checked");
        return;
    }
    clock = trusted;
    subscription = trusted->OnTimeReceive.Add([this](bool success, DateTime time) { OnTimeReceived(success, time); });
    // The clock asks for the time in its own Awake, before this handler is attached, so an answer
    // that came then is replayed here.
    if (trusted->IsUpToDate()) OnTimeReceived(true, Now());
}

void DateTimeManager::OnDestroy() { Unsubscribe(); }

void DateTimeManager::Unsubscribe() {
    // The handler holds a plain this and must be removed before the component goes. The weak
    // pointer covers a clock that was destroyed first. OnDestroy and the destructor both come
    // here; the second call finds 0 and removes nothing.
    if (UnbiasedTimeByHttp* trusted = clock.Get(); trusted != nullptr && subscription != 0)
        trusted->OnTimeReceive.Remove(subscription);
    subscription = 0;
    clock.Reset();
}

void DateTimeManager::OnTimeReceived(bool success, DateTime) {
    // A failed answer leaves the flag down, so a later success can still start the check.
    if (!success || isFirstTimeUpdated) return;
    isFirstTimeUpdated = true;
    if (checkUpdateUserDateCoroutine.IsValid()) StopRoutine(checkUpdateUserDateCoroutine);
    checkUpdateUserDateCoroutine = StartRoutine(CheckUpdateUserDate());
}

engine::Routine DateTimeManager::CheckUpdateUserDate() {
    while (!(IsUpToDate() && StoreSubscriptionHooks::IsStoreInitialized())) {
        // Real time, so a paused game (time scale 0) does not hold the check back.
        co_await engine::WaitForSecondsRealtime(1);
    }
    UpdateUserData();
}

void DateTimeManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (IsUpToDate() && StoreSubscriptionHooks::IsStoreInitialized()) UpdateUserData();
}

void DateTimeManager::UpdateUserData() {
    const DateTime now = Now();
    // The minimum date as start value lets the first call through. After a check at 10:00, a focus
    // gain at 08:00 the next day (22 hours) returns here, and one at 09:00 runs.
    if ((now - lastUpdateUserDateTime).TotalHours() < RecheckIntervalHours) return;
    lastUpdateUserDateTime = now;
    StoreSubscriptionHooks::CheckUpdateSubscriptions();
    engine::Log::Info("[DateTimeManager] Update user data at " + now.ToString());
}
