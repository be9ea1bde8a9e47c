#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

#include <functional>

namespace engine {

// A handle to a sequence: tweens and callbacks on one timeline, played as one
// tween (it has its own delay, loops, callbacks and target). Items are added
// before it starts, that is before the frame after it was made; a tween added
// to it is no longer run by itself, and its handle then only reports on it.
//   auto seq = Tweens::CreateSequence();
//   seq.Append(Tweens::Scale(icon, 1.2f, 0.15f)).Append(Tweens::Scale(icon, 1.f, 0.1f))
//      .Join(Tweens::Fade(label, 0, 0.1f)).AppendCallback(done);
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last item added.
    Sequence& Join(const TweenHandle& tween);
    // At `seconds` from the start; the length grows to fit.
    Sequence& Insert(float seconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    Tween AsTween() const;

private:
    friend class TweenManager;
    using TweenSettings<Sequence>::TweenSettings;
    void Place(const TweenHandle& tween, bool atLastStart, float seconds, const char* operation);
};

} // namespace engine
