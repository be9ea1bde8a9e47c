/*
 * Copies the renderer's sprite to the image when the two differ, and hides the image when the
 * renderer is off or its sprite is empty.
 */
#include "screens/hud/SpriteImageMirror.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void SpriteImageMirror::Mirror() {
    engine::SpriteRenderer* renderer = source.Get();
    engine::Image* image = target.Get();
    if (renderer == nullptr || image == nullptr) return;
    if (!(image->GetSprite() == renderer->GetSprite())) image->SetSprite(renderer->GetSprite());
    image->SetEnabled(renderer->Enabled() && !renderer->GetSprite().Empty());
}
