#include "BoosterFixture.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"

#include <filesystem>

namespace booster_tests {
namespace {

// The play screen drawn headless at the reference size; the pictures go into the
// test binary's own folder (the build folder) for a person to look at.
class BoosterScreenshotTest : public BoosterFixture {
protected:
    static constexpr int Width = 1080, Height = 1920;

    engine::PixelBuffer Draw() {
        sceneRenderer.Render(driver.Runtime, renderer, engine::Color::Black());
        return renderer.ReadPixels();
    }
    void Save(const std::string& name) {
        std::error_code failed;
        const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", failed);
        const std::filesystem::path png = (failed ? folder.Path() : binary.parent_path()) / name;
        ASSERT_TRUE(renderer.SavePng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
    }

    engine::SdlContext sdl;
    engine::SoftwareRenderer renderer{Width, Height};
    engine::SceneRenderer sceneRenderer;
};

TEST_F(BoosterScreenshotTest, PlayScreenWithTheBoosterRowAndTheHammerOverlay) {
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    SetStock(SkillButtonID::UNDO, 2);
    SetStock(SkillButtonID::ROTATE, 5);
    SetStock(SkillButtonID::BREAK, 1);
    Start(GameMode::Mode9x9Normal);
    Place("O2", 3, 3);
    Place("I3", 7, 1);
    driver.StepSeconds(1);
    Draw();
    Save("boosters_row.png");

    Button(SkillButtonID::BREAK).OnButtonPressed();
    driver.StepSeconds(0.2);
    ASSERT_TRUE(boosters.Hammer->IsShown());
    Draw();
    Save("boosters_hammer.png");
    // The tap targets sit on the filled cells and on nothing else.
    int shown = 0;
    for (const auto& handle : boosters.Hammer->breakButtons) shown += handle->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, FilledCount());
}

} // namespace
} // namespace booster_tests
