#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace engine {

// Tweens and callbacks placed on one timeline. The sequence drives its
// children by moving their playheads; they take its clock, and their own
// delays become part of where they are placed. Callbacks fire when the
// playhead passes them, in either direction. A Restart or Incremental loop
// rewinds every child to its start in reverse order; a Yoyo loop plays the
// timeline backwards, which shows the children's values without raising their
// step and complete callbacks.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { EaseType = Ease::Linear; }

    // Places a child at `at` (its own delay added); false when the sequence
    // has already started.
    bool Insert(Ticks at, TweenCore& child);
    bool InsertCallback(Ticks at, std::function<void()> callback);
    bool AppendInterval(Ticks interval);
    // Where Join places its next item: the start of the last one added.
    Ticks LastStart() const { return lastStart; }
    bool IsLocked() const { return Started; }

    const std::vector<TweenCore*>& Children() const { return children; }
    bool IsSequence() const override { return true; }
    void Rewind() override;

protected:
    void Startup() override;
    void Apply(Ticks from, Ticks to) override;

private:
    struct Item {
        Ticks Start = 0;
        TweenCore* Child = nullptr; // null for a callback
        Callback Call;
    };
    // False when a callback killed the sequence or moved its playhead itself.
    bool MoveTo(Ticks target);
    void RewindChildren();
    Ticks TimelineAt(int pass, Ticks inPass) const;

    std::vector<Item> items;
    std::vector<TweenCore*> children;
    Ticks lastStart = 0;
    Ticks cursor = -1; // timeline time of the playhead within the pass; -1 before the pass begins
    uint32_t moves = 0; // tells a move that a callback moved the playhead itself
};

} // namespace engine
