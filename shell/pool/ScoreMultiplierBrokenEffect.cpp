/*
 * Shows the effect before emitting its burst, then asks for its return after activeDuration.
 */
#include "shell/pool/ScoreMultiplierBrokenEffect.h"

#include "engine/anim/ParticleBurst.h"

void ScoreMultiplierBrokenEffect::Show(std::function<void()> callback) {
    ShowObject();
    if (engine::ParticleBurst* burst = particle.Get()) burst->Emit();
    ReturnAfter(activeDuration, std::move(callback));
}
