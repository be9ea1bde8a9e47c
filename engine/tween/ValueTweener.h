#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Drives one value of type T (float, int, Vector2, Vector3 or Color) from
// where the getter finds it, when the tween starts, to an end value, through
// the setter. Whole numbers are written only when they change, so a counting
// text is not laid out again every frame.
template <class T>
class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(Getter getter_, Setter setter_, T end_, Ticks duration)
        : getter(std::move(getter_)),
          setter(std::move(setter_)),
          end(end_) {
        Duration = duration < 0 ? 0 : duration;
    }

    // Starts from a fixed value instead of the current one.
    void SetStart(T value) {
        start = value;
        prepared = true;
    }

    bool MakeFrom() override {
        if (Started || prepared || !getter || !Target.IsAlive()) return false;
        T current = getter();
        start = Relative ? TweenValue::Add(current, end) : end;
        end = current;
        prepared = true;
        Write(start);
        return true;
    }

    void Rewind() override {
        Position = 0;
        CompletedLoops = 0;
        Completed = false;
        if (Started && Target.IsAlive()) Write(start);
    }

protected:
    void Startup() override {
        if (prepared || !Target.IsAlive()) return;
        prepared = true;
        start = getter ? getter() : T{};
        if (Relative) end = TweenValue::Add(start, end);
    }

    void Apply(Ticks, Ticks to) override {
        if (!Target.IsAlive()) return;
        float k = Eased(ProgressAt(to));
        if (Loop == LoopType::Incremental) k += static_cast<float>(PassAt(to));
        Write(TweenValue::Lerp(start, end, k));
    }

private:
    void Write(T value) {
        if constexpr (std::is_same_v<T, int>) {
            if (written && value == last) return;
            written = true;
            last = value;
        }
        if (setter) setter(value);
    }

    Getter getter;
    Setter setter;
    T start{};
    T end{};
    bool prepared = false;
    T last{};
    bool written = false;
};

} // namespace engine
