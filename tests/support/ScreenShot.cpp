/*
 * Renders a runtime into an in-memory picture, reads it back for pixel checks and saves it as a
 * PNG. Save writes what the renderer currently holds, so Draw has to come first; Shoot keeps that
 * order. The pixel checks work on the returned buffer and go through At, which maps reference
 * units to buffer rows.
 */
#include "support/ScreenShot.h"

#include <cstdlib>
#include <system_error>

namespace testing_support {

ScreenShot::ScreenShot(int width, int height) : width(width), height(height), renderer(width, height) {}

::testing::AssertionResult ScreenShot::Ready() const {
    if (sdl.Ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "SDL did not start: " << sdl.Error();
}

engine::PixelBuffer ScreenShot::Draw(engine::Runtime& runtime) {
    sceneRenderer.Render(runtime, renderer, engine::Color::Black());
    return renderer.ReadPixels();
}

// An empty variable counts as unset. The binary is found through Linux's /proc/self/exe link.
std::filesystem::path ScreenShot::Folder() {
    if (const char* chosen = std::getenv("TILVARO_SHOTS_DIR"); chosen != nullptr && *chosen != '\0') return chosen;
    std::error_code failed;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", failed);
    return (failed ? std::filesystem::temp_directory_path() : binary.parent_path()) / "shots";
}

::testing::AssertionResult ScreenShot::Save(const std::string& name) {
    const std::filesystem::path folder = Folder();
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    const std::filesystem::path png = folder / name;
    if (!renderer.SavePng(png.string())) return ::testing::AssertionFailure() << "could not write " << png;
    // A PNG of a drawn screen is far larger than its headers.
    const auto size = std::filesystem::file_size(png, failed);
    // On error file_size returns the largest value, which would pass the size test, so the error
    // code is checked as well.
    if (failed || size <= 1000u) return ::testing::AssertionFailure() << png << " is " << size << " bytes";
    return ::testing::AssertionSuccess();
}

// EXPECT_TRUE does not stop the test, so the frame is returned even when saving failed.
engine::PixelBuffer ScreenShot::Shoot(engine::Runtime& runtime, const std::string& name) {
    engine::PixelBuffer frame = Draw(runtime);
    EXPECT_TRUE(Save(name));
    return frame;
}

// Buffer rows run from the top, hence the flip. In a 540 x 960 picture, reference (10, 10) is
// column 5, row 960 - 1 - 5 = 954.
engine::Rgba8 ScreenShot::At(const engine::PixelBuffer& frame, engine::Vector2 reference) const {
    const int x = static_cast<int>(reference.x * static_cast<float>(width) / ReferenceWidth);
    const int y = static_cast<int>(reference.y * static_cast<float>(height) / ReferenceHeight);
    return frame.At(x, height - 1 - y);
}

::testing::AssertionResult ScreenShot::PanelOverDimmed(const engine::PixelBuffer& frame, engine::Vector2 onPanel) const {
    const int panel = Luma(At(frame, onPanel)), corner = Luma(At(frame, {10, 10}));
    if (panel > 150 && corner < 120) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "panel luma " << panel << " (want > 150), corner luma " << corner
                                         << " (want < 120, dimmed)";
}

} // namespace testing_support
