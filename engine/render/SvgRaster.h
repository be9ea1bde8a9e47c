#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Rasterises an SVG sprite file. Safe on any thread: it touches no renderer.
class SvgRaster {
public:
    // The picture fit into width x height pixels keeping its aspect (0 x 0: its
    // own size), as ARGB8888; null with the SDL error set when the file is
    // missing, not well-formed or declares no size.
    static SDL_Surface* Load(const std::string& path, int width, int height);
};

} // namespace engine
