#pragma once

#include <string>

namespace engine {

// Starts SDL (without video: the software renderer needs no device), SDL_ttf
// and SDL_image, and shuts them down again. The app and each test make one
// before any renderer and keep it until the renderers are gone. Nested
// contexts share the first one's start-up.
class SdlContext {
public:
    SdlContext();
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

private:
    std::string error;
};

} // namespace engine
