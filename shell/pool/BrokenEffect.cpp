#include "shell/pool/BrokenEffect.h"

#include "engine/anim/ParticleBurst.h"

engine::Color BrokenEffect::ColorFor(const std::string& blockSpriteTag) const {
    for (const ColorData& entry : colorConfigs)
        if (entry.BlockSpriteTag == blockSpriteTag) return entry.Color;
    return engine::Color::Clear();
}

void BrokenEffect::Show(const std::string& blockSpriteTag, std::function<void()> callback) {
    ShowObject();
    // Our bursts emit everything at once, so the pieces take their colour before the burst goes off.
    engine::Color color = ColorFor(blockSpriteTag);
    for (const auto& piece : pieces)
        if (engine::ParticleBurst* burst = piece.Get()) burst->StartColor = color;
    if (engine::ParticleBurst* burst = particle.Get()) burst->Emit();
    ReturnAfter(activeDuration, std::move(callback));
}
