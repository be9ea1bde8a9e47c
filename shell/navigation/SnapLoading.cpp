#include "shell/navigation/SnapLoading.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.GetColor();
    c.a = alpha;
    image.SetColor(c);
}

} // namespace

void SnapLoading::Show(bool useAnim, std::function<void()> callback) {
    GetGameObject().SetActive(true);
    engine::Image* background = backgroundImg.Get();
    if (background != nullptr) engine::Tweens::KillTweensOf(*background);
    engine::Image* maskImage = mask.Get();
    if (!useAnim) {
        if (maskImage != nullptr) {
            // A hide still shrinking the mask would otherwise close the cover in the middle of the load.
            engine::Tweens::KillTweensOf(maskImage->GetGameObject());
            maskImage->GetTransform().SetLocalScale({scaleRatio, scaleRatio, scaleRatio});
        }
        if (background != nullptr) SetAlpha(*background, 1);
        if (callback) callback();
        return;
    }
    PickMaskShape();
    if (maskImage != nullptr) {
        engine::GameObject& maskObject = maskImage->GetGameObject();
        engine::Tweens::KillTweensOf(maskObject);
        maskObject.GetTransform().SetLocalScale({0, 0, 0});
        engine::Tween grow = engine::Tweens::Scale(maskObject, scaleRatio, showHideDuration);
        if (callback) grow.OnComplete(std::move(callback));
    } else if (callback) {
        callback();
    }
    if (background != nullptr) {
        SetAlpha(*background, 0.5f);
        engine::Tweens::Fade(*background, 1, showHideDuration);
    }
}

void SnapLoading::Hide() {
    PickMaskShape();
    engine::Weak<SnapLoading> self(this);
    if (engine::Image* maskImage = mask.Get()) {
        engine::GameObject& maskObject = maskImage->GetGameObject();
        engine::Tweens::KillTweensOf(maskObject);
        maskObject.GetTransform().SetLocalScale({scaleRatio, scaleRatio, scaleRatio});
        engine::Tweens::Scale(maskObject, 0.f, showHideDuration).OnComplete([self] {
            if (SnapLoading* cover = self.Get()) cover->GetGameObject().SetActive(false);
        });
    } else {
        GetGameObject().SetActive(false);
    }
    if (engine::Image* background = backgroundImg.Get()) {
        SetAlpha(*background, 1);
        engine::Tweens::KillTweensOf(*background);
        engine::Tweens::Fade(*background, 0.5f, showHideDuration);
    }
}

void SnapLoading::PickMaskShape() {
    if (spriteMasks.empty()) return;
    size_t index = static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(spriteMasks.size())));
    engine::Image* maskImage = mask.Get();
    if (maskImage != nullptr && index < spriteMasks.size() && !spriteMasks[index].Empty())
        maskImage->SetSprite(spriteMasks[index]);
}
