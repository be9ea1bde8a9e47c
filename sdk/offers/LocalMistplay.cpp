/*
 * Plays the rewards SDK on one machine by keeping a small view state and turning taps into events.
 * A launch must have been answered, and the player be eligible, before Show or ShowMilestoneScreen
 * changes the view. View changes go to Presenter at once, while events and the launch answer go
 * through SdkScheduler. Scheduled work holds the object weakly, so a shared_ptr must own it for
 * events to arrive.
 */
#include "sdk/offers/LocalMistplay.h"

#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {

namespace {
constexpr const char* JournalName = "mistplay.jsonl";
}

// The settings are loaded even when an answer is given, because value_or evaluates its argument
// first.
LocalMistplay::LocalMistplay(std::optional<bool> answer)
    : eligible(answer.value_or(SdkSettings::Flag(SdkSettings::Load("mistplay"), "LocalEligible", false))) {}

void LocalMistplay::Journal(const std::string& call) { JournalWriter::Append(JournalName, {{"call", call}}); }

void LocalMistplay::Present() {
    if (Presenter) Presenter(*this);
}

void LocalMistplay::Emit(const std::string& eventId) {
    JournalWriter::Append(JournalName, {{"event", eventId}});
    // The SDK's events reach the game on the main thread, never inside the call that caused them.
    std::weak_ptr<LocalMistplay> self = weak_from_this();
    SdkScheduler::Soon([self, eventId] {
        if (auto sdk = self.lock(); sdk && sdk->events) sdk->events(eventId);
    });
}

engine::Task<bool> LocalMistplay::LaunchAsync() {
    JournalWriter::Append(JournalName, {{"call", "Launch"}, {"eligible", eligible}});
    engine::TaskSource<bool> source;
    // Copied so the task still completes if the object is gone by then; only the launched mark is
    // skipped.
    const bool answer = eligible;
    std::weak_ptr<LocalMistplay> self = weak_from_this();
    SdkScheduler::Soon([source, answer, self]() mutable {
        if (auto sdk = self.lock()) sdk->launched = true;
        source.TrySetResult(answer);
    });
    return source.GetTask();
}

void LocalMistplay::Close() {
    Journal("Close");
    view.MeterShown = false;
    Present();
}

void LocalMistplay::Show() {
    Journal("Show");
    // Only an eligible player ever sees the meter.
    if (!launched || !eligible) return;
    view.MeterShown = true;
    Present();
}

void LocalMistplay::ShowMilestoneScreen() {
    Journal("ShowMilestoneScreen");
    if (!launched || !eligible) return;
    view.MilestoneShown = true;
    Present();
    Emit("MILESTONE_SHOW");
}

void LocalMistplay::SetStickerPosition(float x, float y) {
    JournalWriter::Append(JournalName, {{"call", "SetStickerPosition"}, {"x", x}, {"y", y}});
    view.StickerX = x;
    view.StickerY = y;
    Present();
}

void LocalMistplay::TapMeter() {
    if (!view.MeterShown) return;
    // The click is queued before ShowMilestoneScreen queues MILESTONE_SHOW.
    Emit("PROGRESS_METER_CLICK");
    ShowMilestoneScreen();
}

void LocalMistplay::TapInstall() {
    if (!view.MilestoneShown) return;
    // Cleared before the event is queued, so a second tap finds no screen and emits nothing.
    view.MilestoneShown = false;
    Present();
    Emit("INSTALL_MISTPLAY_CLICK");
}

void LocalMistplay::TapLater() {
    if (!view.MilestoneShown) return;
    view.MilestoneShown = false;
    Present();
    Emit("LATER_MILESTONE_CLICK");
}

} // namespace sdk
