/*
 * Counts a session at start and again when the app returns from a long enough pause. Start and
 * OnApplicationPause both go through CountSessionSoon, whose delayed CountSession raises the
 * totals, fills currentSessionInfo and raises the event. The moments of first open, last access
 * and last pause are kept in preferences as tick text, so they outlast the process.
 */
#include "foundation/profile/SessionManager.h"

#include "engine/platform/Preferences.h"
#include "foundation/time/DeviceClock.h"

#include <charconv>

namespace Corvend {

namespace {

constexpr const char* FirstOpenKey = "firstOpenDate";
constexpr const char* LastAccessedKey = "lastAccessedDate";
constexpr const char* LastPauseKey = "lastPauseTime";
constexpr const char* SessionCountKey = "currentSessionCount";
constexpr const char* CountRoutine = "CountSession";
constexpr double CountDelaySeconds = 0.5;

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

void StoreNow(const char* key) { Prefs().SetString(key, SessionManager::EncodeDate(DeviceClock::LocalNow())); }

// Zero when the moment was never stored (or cannot be read).
TimeSpan SinceStored(const char* key, const DateTime& now) {
    if (!Prefs().HasKey(key)) return {};
    std::optional<DateTime> stored = SessionManager::DecodeDate(Prefs().GetString(key));
    return stored ? now - *stored : TimeSpan{};
}

} // namespace

std::string SessionManager::EncodeDate(const DateTime& moment) { return std::to_string(moment.Ticks()); }

std::optional<DateTime> SessionManager::DecodeDate(const std::string& text) {
    int64_t ticks = 0;
    auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The ptr test refuses text with leftovers such as "12a", and the range test is needed because
    // FromTicks would clamp a bad count into a plausible date.
    if (text.empty() || error != std::errc() || ptr != text.data() + text.size() || ticks < 0 ||
        ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime::FromTicks(ticks);
}

std::string SessionManager::DayKey(const DateTime& localMoment) {
    // The difference counts from zero, hence the 1: 1 February is 31 days after 1 January and
    // becomes day 32.
    const int dayOfYear = static_cast<int>((localMoment.Date() - DateTime::FromParts(localMoment.Year(), 1, 1)).Days()) + 1;
    return "currentSessionOfDay_" + std::to_string(localMoment.Year()) + "_" + std::to_string(dayOfYear);
}

void SessionManager::Start() {
    // Written only when absent, so later launches keep the first date.
    if (!Prefs().HasKey(FirstOpenKey)) {
        StoreNow(FirstOpenKey);
        Prefs().Save();
    }
    CountSessionSoon();
}

void SessionManager::OnApplicationPause(bool paused) {
    if (paused) {
        isFreshLauched = false;
        StoreNow(LastPauseKey);
        StoreNow(LastAccessedKey);
        Prefs().Save();
        return;
    }
    // A resume before any pause belongs to the launch, which Start already counts.
    if (isFreshLauched) return;
    if (Prefs().HasKey(LastPauseKey)) {
        std::optional<DateTime> paused = DecodeDate(Prefs().GetString(LastPauseKey));
        // A shorter stay continues the same session: with the default threshold 119 seconds is not
        // counted, 120 is.
        if (paused && DeviceClock::LocalNow() - *paused < backgroundThreshHoldTimeSpan) return;
    }
    CountSessionSoon();
}

// The app quitting tears the object down; that is the last moment the app is seen.
void SessionManager::OnDestroy() {
    StoreNow(LastAccessedKey);
    Prefs().Save();
}

void SessionManager::CountSessionSoon() {
    // Drops a count still waiting, so two triggers within the delay make one session.
    CancelInvoke(CountRoutine);
    Invoke(CountRoutine, CountDelaySeconds, [this] { CountSession(); });
}

void SessionManager::CountSession() {
    const DateTime now = DeviceClock::LocalNow();
    const int count = Prefs().GetInt(SessionCountKey, 0) + 1;
    Prefs().SetInt(SessionCountKey, count);
    Prefs().DeleteKey(LastPauseKey);
    const std::string dayKey = DayKey(now);
    const int ofDay = Prefs().GetInt(dayKey, 0) + 1;
    Prefs().SetInt(dayKey, ofDay);
    Prefs().Save();

    // LastAccessedKey is not updated here, so that duration runs from the last pause or teardown,
    // not from the previous count.
    currentSessionInfo = SessionInfo{count, ofDay, SinceStored(LastAccessedKey, now), SinceStored(FirstOpenKey, now)};
    if (!OnSessionUpdatedEvent.Empty()) OnSessionUpdatedEvent.Invoke(currentSessionInfo);
}

} // namespace Corvend
