#include "screens/settings/SettingsFixture.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "screens/settings/ConsentSetting.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/SelectRatingStars.h"
#include "screens/settings/UISettings.h"

#if TILVARO_DEVELOPER
#include "screens/developer/Cheat.h"
#endif

#include <cstdlib>
#include <filesystem>

namespace settings_tests {
namespace {

int Luma(engine::Rgba8 p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

// Each settings screen over the home scene's background, drawn headless at half
// the reference size; TILVARO_SHOTS_DIR keeps a copy for a person to look at.
class SettingsScreenshotTest : public SettingsFixture {
protected:
    static constexpr int Width = 540, Height = 960;

    void SetUp() override { ASSERT_TRUE(sdl.Ok()) << sdl.Error(); }

    engine::PixelBuffer Shoot(const std::string& name) {
        driver.StepSeconds(0.5);
        sceneRenderer.Render(driver.Runtime, renderer, engine::Color::Black());
        engine::PixelBuffer frame = renderer.ReadPixels();
        const std::filesystem::path png = folder / name;
        EXPECT_TRUE(renderer.SavePng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        if (const char* shots = std::getenv("TILVARO_SHOTS_DIR")) {
            std::error_code ignored;
            std::filesystem::create_directories(shots, ignored);
            std::filesystem::copy_file(png, std::filesystem::path(shots) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        return frame;
    }
    // A pixel by reference coordinates (1080 x 1920, y-up).
    static engine::Rgba8 At(const engine::PixelBuffer& frame, float x, float y) {
        return frame.At(static_cast<int>(x / 2), Height - 1 - static_cast<int>(y / 2));
    }
    // The light panel covers the middle; the dimmed scene shows at the edges.
    static void ExpectPanelOverDimmedScene(const engine::PixelBuffer& frame) {
        EXPECT_GT(Luma(At(frame, 540 - 400, 960)), 150) << "a light panel";
        EXPECT_LT(Luma(At(frame, 10, 10)), 120) << "the scene behind is dimmed";
    }

    engine::SdlContext sdl;
    engine::SoftwareRenderer renderer{Width, Height};
    engine::SceneRenderer sceneRenderer;
};

TEST_F(SettingsScreenshotTest, SettingsScreen) {
    Prefs().SetInt("isMusicEnabled", 1);
    LoadMain();
    Open<UISettings>();
    ExpectPanelOverDimmedScene(Shoot("settings_screen.png"));
}

TEST_F(SettingsScreenshotTest, LanguageList) {
    LoadMain();
    Open<LangaugeSelection>();
    ExpectPanelOverDimmedScene(Shoot("settings_language_list.png"));
}

TEST_F(SettingsScreenshotTest, RateUsPopup) {
    LoadMain();
    Open<ReviewAppScreen>();
    driver.Step();
    Screens.Review->GetGameObject().FindDeep("Stars")->GetComponent<SelectRatingStars>()->ProcessStar(6);
    ExpectPanelOverDimmedScene(Shoot("settings_rate_us.png"));
}

TEST_F(SettingsScreenshotTest, ConsentScreen) {
    LoadMain();
    Open<ConsentSetting>();
    ExpectPanelOverDimmedScene(Shoot("settings_consent.png"));
}

#if TILVARO_DEVELOPER
TEST_F(SettingsScreenshotTest, DeveloperPanel) {
    LoadMain();
    TilvaroUserData::Instance().CurrentDifficultyIndex = 2;
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 5;
    Developer.Panel->Show();
    driver.Step();
    Tap(Developer.Panel->GetGameObject(), "InputLevel");
    Tap(Developer.Panel->GetGameObject(), "Key1");
    Tap(Developer.Panel->GetGameObject(), "Key2");
    ExpectPanelOverDimmedScene(Shoot("developer_panel.png"));
}
#endif

} // namespace
} // namespace settings_tests
