/*
 * Keeps the playhead of one animation clip and reports the events and pass ends it crosses. Begin
 * sorts the clip's events by tick, Advance moves the time and calls the sinks, and Sample then
 * shows the pose at the resulting time. Begin and End both change `serial`, which is how Advance
 * notices that a callback replaced the playback under it.
 */
#include "engine/anim/ClipPlayback.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void ClipPlayback::Begin(std::shared_ptr<const AnimationClip> c, bool loops, GameObject& object, Ticks startAt) {
    End();
    ++serial;
    clip = std::move(c);
    if (!clip) return;
    loop = loops;
    length = SecondsToTicks(std::max(0.f, clip->Length));
    // A clip without length cannot loop, which keeps the divisions and the modulo by `length`
    // below away from zero.
    if (length <= 0) loop = false;
    time = std::max<Ticks>(0, startAt);
    fresh = true;
    passes = 0;
    events.clear();
    for (size_t i = 0; i < clip->Events.size(); ++i)
        events.emplace_back(std::clamp<Ticks>(SecondsToTicks(clip->Events[i].Time), 0, length), i);
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (clip->Build) visual = clip->Build(object);
}

void ClipPlayback::End() {
    if (!clip) return;
    ++serial;
    visual.Kill();
    visual = {};
    clip.reset();
}

bool ClipPlayback::Advance(Ticks delta, const EventSink& onEvent, const PassSink& onPass) {
    if (!clip) return false;
    // Each callback is followed by a serial check, because a Begin inside it rebuilds `events`
    // while the loops here walk them.
    uint32_t mine = serial;
    std::shared_ptr<const AnimationClip> keep = clip; // a callback may end this playback
    Ticks from = time;
    Ticks to = time + std::max<Ticks>(0, delta);
    bool includeFrom = fresh;
    time = to;
    fresh = false;
    auto passed = [&](Ticks at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    auto fire = [&](size_t index) {
        if (onEvent) onEvent(keep->Events[index]);
        return serial == mine;
    };
    if (!loop) {
        for (auto& [at, index] : events)
            if (passed(at) && !fire(index)) return false;
        if (passed(length) && (length > 0 || includeFrom)) {
            ++passes;
            if (onPass) onPass();
            if (serial != mine) return false;
        }
        return true;
    }
    // Covers every pass the step touches: with length 100, going from 90 to 210 visits passes 0 to
    // 2 and completes two, at 100 and 200.
    for (Ticks pass = from / length; pass <= to / length; ++pass) {
        Ticks base = pass * length;
        for (auto& [at, index] : events)
            if (passed(base + at) && !fire(index)) return false;
        if (passed(base + length)) {
            ++passes;
            if (onPass) onPass();
            if (serial != mine) return false;
        }
    }
    return true;
}

void ClipPlayback::Sample(GameObject& object, float weight) const {
    if (clip && clip->Sample) clip->Sample(object, LocalSeconds(), weight);
}

float ClipPlayback::NormalizedTime() const {
    if (!clip) return 0;
    if (length <= 0) return 1;
    return static_cast<float>(static_cast<double>(time) / static_cast<double>(length));
}

float ClipPlayback::LocalSeconds() const {
    if (!clip) return 0;
    // At 250 of 100 ticks a looping clip shows 50, a one-shot 100.
    Ticks local = loop ? time % length : std::min(time, length);
    return static_cast<float>(TicksToSeconds(local));
}

} // namespace engine
