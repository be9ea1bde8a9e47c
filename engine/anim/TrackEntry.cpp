/*
 * Gives callers access to a track entry through a weak pointer, so a handle does not keep the
 * entry alive. Each method locks it first; once the entry is gone, reads return an empty name, -1,
 * false or 0, and setters drop the function they were given.
 */
#include "engine/anim/TrackEntry.h"

namespace engine {

std::string TrackEntry::AnimationName() const {
    auto s = state.lock();
    return s && s->Clip ? s->Clip->Name : std::string();
}

int TrackEntry::TrackIndex() const {
    auto s = state.lock();
    return s ? s->Track : -1;
}

bool TrackEntry::Loop() const {
    auto s = state.lock();
    return s && s->Loop;
}

float TrackEntry::TrackTime() const {
    auto s = state.lock();
    return s && s->Started ? static_cast<float>(TicksToSeconds(s->Playback.Time())) : 0.f;
}

int TrackEntry::CompletedPasses() const {
    auto s = state.lock();
    return s ? s->Passes : 0;
}

// Holds one function, so a second call replaces the first. Returning the handle lets the setters
// be chained.
TrackEntry& TrackEntry::OnStart(std::function<void()> fn) {
    if (auto s = state.lock()) s->Start = std::move(fn);
    return *this;
}

TrackEntry& TrackEntry::OnComplete(std::function<void()> fn) {
    if (auto s = state.lock()) s->Complete = std::move(fn);
    return *this;
}

TrackEntry& TrackEntry::OnEnd(std::function<void()> fn) {
    if (auto s = state.lock()) s->End = std::move(fn);
    return *this;
}

TrackEntry& TrackEntry::OnEvent(std::function<void(const std::string&)> fn) {
    if (auto s = state.lock()) s->Event = std::move(fn);
    return *this;
}

} // namespace engine
