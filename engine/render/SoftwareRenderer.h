#pragma once

#include "engine/render/SdlRenderer.h"

namespace engine {

// Draws into a frame in memory: needs no video device, for headless runs and tests.
class SoftwareRenderer final : public SdlRenderer {
public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    // Starts over at a new size; textures are loaded again as they are asked for.
    void Resize(int width, int height);
    void EndFrame() override;
};

} // namespace engine
