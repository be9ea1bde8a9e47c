#pragma once

#include "engine/tween/TweenValue.h"
#include "shell/tween/QVTweenBehaviour.h"

namespace Corvend::UITween {

// A transform tween between two values of type T, mixed per component.
template <class T>
class QVValueTweener : public QVTweenBehaviour {
public:
    T fromValue{};
    T toValue{};

    QVValue GetValue(float t) const override { return engine::TweenValue::Lerp(fromValue, toValue, t); }
    void SetValues(QVValue from, QVValue to) override {
        if (const T* f = std::get_if<T>(&from)) fromValue = *f;
        if (const T* v = std::get_if<T>(&to)) toValue = *v;
    }
    QVValue GetStartPoint() const override { return fromValue; }
    QVValue GetEndPoint() const override { return toValue; }
};

} // namespace Corvend::UITween
