/*
 * Rolls a score into a text by driving a progress from 0 to 1 that TextAt turns into digits, while
 * the text's object is scaled up and back.
 */
#include "screens/hud/ScoreCountUp.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>

std::string ScoreCountUp::TextAt(const std::string& target, float progress, engine::Random& random) {
    const int length = static_cast<int>(target.size());
    // Settles digits from the left: "1234" at 0.5 shows "12" and two random digits, and at 1 the
    // exact target. The clamp keeps an overshooting progress within the string.
    const int shown = std::clamp(static_cast<int>(std::lround(progress * static_cast<float>(length))), 0, length);
    std::string text = target.substr(0, static_cast<size_t>(shown));
    for (int i = shown; i < length; ++i) text += static_cast<char>('0' + random.Range(0, 10));
    return text;
}

void ScoreCountUp::Play(engine::Text& text, int value, std::function<void()> onCompleted) {
    engine::GameObject& object = text.GetGameObject();
    // A new score can arrive mid-count, and two counts would write to the same text.
    engine::Tweens::KillTweensOf(text);
    engine::Tweens::KillTweensOf(text.GetTransform());
    text.SetRichText(true);

    const std::string target = std::to_string(value);
    // The tween owns the progress it writes; it dies with the text.
    auto progress = std::make_shared<float>(0.f);
    engine::Text* label = &text;
    engine::Tweens::To(
        text, [progress] { return *progress; },
        [progress, label, target](float p) {
            *progress = p;
            label->SetText(TextAt(target, p, engine::Random::Shared()));
        },
        1.f, CountSeconds);

    engine::Weak<engine::GameObject> weak(&object);
    // The callback does not wait for the settling: it runs when the growth ends.
    engine::Tweens::Scale(object, PunchScale, CountSeconds).OnComplete([weak, onCompleted = std::move(onCompleted)] {
        if (engine::GameObject* target = weak.Get()) engine::Tweens::Scale(*target, 1.f, SettleSeconds);
        if (onCompleted) onCompleted();
    });
}
