#pragma once

#include "engine/render/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// A resizable desktop window drawn with SDL's software renderer, so a frame
// has the same pixels here as in the headless SoftwareRenderer. Owns the
// video subsystem for as long as it lives.
class WindowRenderer final : public SdlRenderer {
public:
    // Null with `error` set when the video subsystem or the window cannot be started.
    static std::unique_ptr<WindowRenderer> Open(const std::string& title, int width, int height, std::string& error);
    ~WindowRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    SDL_Window* Window() const { return window; }
    uint32_t WindowId() const;

    // Only Open makes one.
    class Key {
        friend class WindowRenderer;
        Key() = default;
    };
    WindowRenderer(Key, SDL_Window* window) : window(window) {}

private:
    bool CreateRenderer(std::string& error);

    SDL_Window* window;
    int width = 0;
    int height = 0;
};

} // namespace engine
