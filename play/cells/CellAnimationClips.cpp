/*
 * Builds animation clips from formulas instead of recorded keys. Each factory fills in the name,
 * length, loop flag and events, and adds a Sample function that sets the object's scale and image
 * alpha for a given time. A sample depends on the time alone and not on the one before, so a clip
 * can start or be sampled at any point.
 */
#include "play/cells/CellAnimationClips.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void SetScale(engine::GameObject& object, float scale) { object.GetTransform().SetLocalScale({scale, scale, 1}); }

// Changes only the alpha and keeps the image's colour; an object without an image is left alone.
void SetAlpha(engine::GameObject& object, float alpha) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        engine::Color colour = image->GetColor();
        colour.a = std::clamp(alpha, 0.f, 1.f);
        image->SetColor(colour);
    }
}

// Turns a time into a share from 0 to 1, so 0.15 of 0.3 seconds gives 0.5. A length of zero or
// less counts as finished, which also avoids dividing by zero.
float Progress(float time, float length) { return length > 0 ? std::clamp(time / length, 0.f, 1.f) : 1.f; }

} // namespace

engine::AnimationClip CellAnimationClips::Pulse(std::string name, float length) {
    engine::AnimationClip clip{std::move(name), length, true, {}, {}, {}};
    clip.Sample = [length](engine::GameObject& object, float time, float) {
        // One whole sine wave per length: the scale runs between 0.96 and 1.04 and is 1 at both
        // ends, so the loop has no jump.
        const float phase = Progress(time, length) * 2 * std::numbers::pi_v<float>;
        SetScale(object, 1 + 0.04f * std::sin(phase));
        // Set in each sample because a Burst played earlier on the same object leaves its alpha at
        // 0.
        SetAlpha(object, 1);
    };
    return clip;
}

engine::AnimationClip CellAnimationClips::PopIn(std::string name, float length) {
    engine::AnimationClip clip{std::move(name), length, false, {}, {}, {}};
    clip.Sample = [length](engine::GameObject& object, float time, float) {
        const float t = Progress(time, length);
        // Back ease-out: a little past full size before settling.
        const float c = 1.70158f;
        const float u = t - 1;
        // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0. At t = 0.5 it is already
        // about 1.09, and at t = 1 it is exactly 1.
        SetScale(object, 1 + (c + 1) * u * u * u + c * u * u);
        SetAlpha(object, 1);
    };
    return clip;
}

engine::AnimationClip CellAnimationClips::Burst(std::string name, float length) {
    engine::AnimationClip clip{std::move(name), length, false, {}, {}, {}};
    clip.Sample = [length](engine::GameObject& object, float time, float) {
        const float t = Progress(time, length);
        // Halfway the object is at scale 1.25 and alpha 0.5; it ends at 1.5 and fully transparent.
        SetScale(object, 1 + 0.5f * t);
        SetAlpha(object, 1 - t);
    };
    return clip;
}

engine::AnimationClip CellAnimationClips::Squeeze(std::string name, float length,
                                                  std::vector<engine::AnimationClip::Event> events) {
    engine::AnimationClip clip{std::move(name), length, false, std::move(events), {}, {}};
    clip.Sample = [length](engine::GameObject& object, float time, float) {
        const float t = Progress(time, length);
        // Half a sine wave, so the scale is 1 at both ends and lowest, 0.85, in the middle.
        SetScale(object, 1 - 0.15f * std::sin(t * std::numbers::pi_v<float>));
        SetAlpha(object, 1);
    };
    return clip;
}
