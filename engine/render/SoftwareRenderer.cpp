/*
 * Ties the shared renderer to a memory frame: EndFrame only submits the recorded calls, and Resize
 * attaches again unless a ready renderer already has that size.
 */
#include "engine/render/SoftwareRenderer.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height) { Attach(width, height); }

SoftwareRenderer::~SoftwareRenderer() { Release(); }

void SoftwareRenderer::Resize(int width, int height) {
    PixelSize size = OutputSize();
    if (IsReady() && size.Width == width && size.Height == height) return;
    Attach(width, height);
}

void SoftwareRenderer::EndFrame() { Submit(); }

} // namespace engine
