/*
 * Covers the screen with a masked picture, runs the caller's callback once it is covered, and
 * later shrinks the mask and switches the object off. Show and Hide both tween the mask's scale,
 * take its full size from ShownScale, and stop the tweens left on the mask before starting their
 * own. Meanwhile LateUpdate gives the picture the inverse of the mask's scale, so the opening
 * changes size but the picture does not.
 */
#include "shell/navigation/SnapLoading.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace {

void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.GetColor();
    c.a = alpha;
    image.SetColor(c);
}

} // namespace

void SnapLoading::Show(bool useAnim, std::function<void()> callback) {
    // Hide leaves the object inactive, so it has to be switched on before it can cover again.
    GetGameObject().SetActive(true);
    engine::Image* background = backgroundImg.Get();
    if (background != nullptr) engine::Tweens::KillTweensOf(*background);
    engine::Image* maskImage = mask.Get();
    if (!useAnim) {
        if (maskImage != nullptr) {
            // A hide still shrinking the mask would otherwise close the cover in the middle of the load.
            engine::Tweens::KillTweensOf(maskImage->GetGameObject());
            const float shown = ShownScale();
            maskImage->GetTransform().SetLocalScale({shown, shown, shown});
        }
        if (background != nullptr) SetAlpha(*background, 1);
        if (callback) callback();
        return;
    }
    PickMaskShape();
    if (maskImage != nullptr) {
        engine::GameObject& maskObject = maskImage->GetGameObject();
        // This drops a hide still running, whose completion would deactivate the object in the
        // middle of the new load.
        engine::Tweens::KillTweensOf(maskObject);
        maskObject.GetTransform().SetLocalScale({0, 0, 0});
        engine::Tween grow = engine::Tweens::Scale(maskObject, ShownScale(), showHideDuration);
        if (callback) grow.OnComplete(std::move(callback));
    } else if (callback) {
        // Without a mask there is no grow to wait for, so the callback runs now rather than being
        // lost.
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
        const float shown = ShownScale();
        // A hide that cuts a grow short starts from full cover, not from the size reached so far.
        maskObject.GetTransform().SetLocalScale({shown, shown, shown});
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

float SnapLoading::ShownScale() const {
    const engine::Image* maskImage = mask.Get();
    if (maskImage == nullptr) return scaleRatio;
    const engine::Vector2 screen = GetTransform().Size();
    const float maskSide = maskImage->GetTransform().Size().x;
    if (maskSide <= 0 || maskCoverage <= 0) return scaleRatio;
    const float halfDiagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y) / 2;
    return std::max(scaleRatio, halfDiagonal / (maskSide * maskCoverage));
}

void SnapLoading::LateUpdate() { KeepCoverOnScreen(); }

void SnapLoading::KeepCoverOnScreen() {
    engine::Image* maskImage = mask.Get();
    engine::Image* cover = backgroundImg.Get();
    if (maskImage == nullptr || cover == nullptr) return;
    const float scale = maskImage->GetTransform().LocalScale().x;
    // A grow starts at scale 0, where the inverse below would divide by zero.
    if (scale < 0.001f) return;
    // Enveloping the screen at the picture's own proportions: a wide window crops it rather than stretching it.
    engine::Vector2 size = GetTransform().Size();
    const engine::Vector2 art = cover->GetSprite().NativeSize();
    if (art.x > 0 && art.y > 0 && size.x > 0 && size.y > 0) {
        // A 1600 x 1000 screen with a 1000 x 2000 picture gives a size of 1600 x 3200, cropped
        // above and below.
        if (size.x / size.y > art.x / art.y) size.y = size.x * art.y / art.x;
        else size.x = size.y * art.x / art.y;
    }
    engine::Transform& t = cover->GetTransform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({0, 0});
    t.SetSizeDelta(size);
    // The two scales multiply, so a mask at 4 with the picture at 1/4 leaves the picture at its
    // own size.
    t.SetLocalScale({1 / scale, 1 / scale, 1});
}

// The current shape stays when the list is empty or the picked sprite is.
void SnapLoading::PickMaskShape() {
    if (spriteMasks.empty()) return;
    size_t index = static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(spriteMasks.size())));
    engine::Image* maskImage = mask.Get();
    if (maskImage != nullptr && index < spriteMasks.size() && !spriteMasks[index].Empty())
        maskImage->SetSprite(spriteMasks[index]);
}
