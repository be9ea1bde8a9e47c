#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

#include <functional>

namespace engine {

// Drives a Vector3 through a punch or shake path around the value it finds
// when it starts; the path is made then too, so a shake is new each time.
// The ease shapes every segment of the path rather than the whole.
class PathTweener final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    using Builder = std::function<TweenPath()>;

    PathTweener(Getter getter, Setter setter, Builder builder, Ticks duration);

    void Rewind() override;

protected:
    void Startup() override;
    void Apply(Ticks from, Ticks to) override;

private:
    Getter getter;
    Setter setter;
    Builder builder;
    TweenPath path;
    Vector3 start{};
};

} // namespace engine
