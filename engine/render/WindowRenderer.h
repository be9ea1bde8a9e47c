#pragma once

#include "engine/render/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// A resizable desktop window showing a frame drawn as the headless
// SoftwareRenderer draws it, so a frame has the same pixels in both. Only the
// parts of the frame that changed are copied to the window. Owns the video
// subsystem for as long as it lives.
class WindowRenderer final : public SdlRenderer {
public:
    // Null with `error` set when the video subsystem or the window cannot be started.
    static std::unique_ptr<WindowRenderer> Open(const std::string& title, int width, int height, std::string& error);
    ~WindowRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    SDL_Window* Window() const { return window; }
    // The window was uncovered or its contents lost: the next frame is shown whole.
    void Expose() { exposed = true; }
    uint32_t WindowId() const;

    // Only Open makes one.
    class Key {
        friend class WindowRenderer;
        Key() = default;
    };
    WindowRenderer(Key, SDL_Window* window) : window(window) {}

private:
    bool CreateRenderer(std::string& error);
    void Present();

    SDL_Window* window;
    int width = 0;
    int height = 0;
    bool exposed = true;
};

} // namespace engine
