/*
 * Checks that tag components bring the theme's colours and sprites to images, texts and world
 * sprites. Make builds one object of each kind, and a component applies its tag when it starts or
 * when the manager announces a theme, so the tests vary the order of manager, objects and frames.
 * With themes off the components leave their targets alone, though direct lookups through the
 * manager still answer.
 */
#include "ThemeFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/theme/ImageColorTag.h"
#include "shell/theme/ImageSpriteTag.h"
#include "shell/theme/RichTextColorTag.h"
#include "shell/theme/TextColorTag.h"
#include "shell/theme/WorldSpriteColorTag.h"
#include "shell/theme/WorldSpriteTag.h"

namespace shell_theme_tests {
namespace {

using Corvend::ThemeManager;

// One object of each target kind, each with its tag component.
struct Tagged {
    // These pointers do not own anything: the objects belong to the scene and must stay alive
    // while a test uses them.
    engine::Image* image;
    engine::Image* picture;
    engine::Text* text;
    engine::Text* richText;
    engine::SpriteRenderer* worldColour;
    engine::SpriteRenderer* worldSprite;
    Corvend::TextColorTag* textTag;

    // The image, the rich text and the world colour share colourTag. The plain text has a fixed
    // "Title" tag, which Forest lacks, so it can show what a missing colour does.
    static Tagged Make(engine::Scene& scene, const std::string& colourTag = "PopUpText") {
        Tagged t{};
        auto& imageObject = scene.CreateObject("Image");
        t.image = &imageObject.AddComponent<engine::Image>();
        // The known grey goes on before any theme can act, which makes an untouched target
        // recognisable.
        t.image->SetColor(ThemeFixture::Designed);
        imageObject.AddComponent<Corvend::ImageColorTag>(colourTag);

        auto& pictureObject = scene.CreateObject("Picture");
        t.picture = &pictureObject.AddComponent<engine::Image>();
        pictureObject.AddComponent<Corvend::ImageSpriteTag>("GPBG");

        auto& textObject = scene.CreateObject("Text");
        t.text = &textObject.AddComponent<engine::Text>();
        t.text->SetColor(ThemeFixture::Designed);
        t.textTag = &textObject.AddComponent<Corvend::TextColorTag>("Title");

        auto& richObject = scene.CreateObject("Rich");
        t.richText = &richObject.AddComponent<engine::Text>();
        t.richText->SetColor(ThemeFixture::Designed);
        richObject.AddComponent<Corvend::RichTextColorTag>(colourTag);

        auto& worldObject = scene.CreateObject("WorldColour");
        t.worldColour = &worldObject.AddComponent<engine::SpriteRenderer>();
        t.worldColour->Color = ThemeFixture::Designed;
        worldObject.AddComponent<Corvend::WorldSpriteColorTag>(colourTag);

        auto& blockObject = scene.CreateObject("WorldSprite");
        t.worldSprite = &blockObject.AddComponent<engine::SpriteRenderer>();
        blockObject.AddComponent<Corvend::WorldSpriteTag>("Block1");
        return t;
    }
};

TEST_F(ThemeFixture, TagComponentsApplyAtStartAndFollowChangesWhileEnabled) {
    WriteSettings(true, 0);
    ThemeManager& manager = StartManager();
    Tagged t = Tagged::Make(*scene);
    EXPECT_EQ(t.image->GetColor(), Designed) << "applied when they start, not when added";
    // The components start in this frame, with the manager already running, and take Ocean's
    // values.
    driver.Step();

    EXPECT_EQ(t.image->GetColor(), Blue);
    EXPECT_TRUE(SpriteIs(t.picture->GetSprite(), "bg_ocean"));
    EXPECT_EQ(t.text->GetColor(), Blue);
    EXPECT_EQ(t.richText->GetColor(), Blue);
    EXPECT_EQ(t.worldColour->Color, Blue);
    EXPECT_TRUE(SpriteIs(t.worldSprite->GetSprite(), "block_ocean"));

    // Only the plain text stops following; the other targets show that the event still went out.
    t.textTag->SetEnabled(false);
    Corvend::ThemeConfig forest;
    forest.themeName = "Forest";
    forest.uiTheme = Corvend::UITheme::Load("UIThemes/Forest");
    // The new theme reaches the targets within this call, so no frame is stepped before the
    // checks.
    manager.SetTheme(forest);

    EXPECT_EQ(t.image->GetColor(), Green);
    EXPECT_TRUE(SpriteIs(t.picture->GetSprite(), "bg_forest"));
    EXPECT_EQ(t.richText->GetColor(), Green);
    EXPECT_EQ(t.worldColour->Color, Green);
    EXPECT_TRUE(SpriteIs(t.worldSprite->GetSprite(), "block_forest"));
    EXPECT_EQ(t.text->GetColor(), Blue) << "a disabled component does not follow";

    // Forest has no "Title" colour: the colour stays; a tag with no sprite clears the picture.
    t.textTag->SetEnabled(true);
    t.textTag->Apply();
    EXPECT_EQ(t.text->GetColor(), Blue);
    Corvend::ImageSpriteTag* pictureTag = t.picture->GetGameObject().GetComponent<Corvend::ImageSpriteTag>();
    // Changing the tag alone does nothing visible until Apply looks it up again.
    pictureTag->spriteTag = "NoSuchSprite";
    pictureTag->Apply();
    EXPECT_TRUE(t.picture->GetSprite().Empty());
}

TEST_F(ThemeFixture, TagComponentsWaitingForTheManagerApplyOnItsInitialisedEvent) {
    WriteSettings(true, 1);
    Tagged t = Tagged::Make(*scene);
    // No frame is stepped here, so the components have not started by the clock and their colours
    // can only come from the manager's event. Index 1 selects Forest, hence green.
    StartManager();
    EXPECT_EQ(t.image->GetColor(), Green);
    EXPECT_TRUE(SpriteIs(t.worldSprite->GetSprite(), "block_forest"));
}

TEST_F(ThemeFixture, ThemesOffLeaveTargetsAsDesignedWhileLookupsReadTheDefaultTheme) {
    WriteSettings(false, 0);
    ThemeManager& manager = StartManager();
    Tagged t = Tagged::Make(*scene);
    driver.Step();
    // Even a direct call must leave the designed colour alone while themes are off.
    t.image->GetGameObject().GetComponent<Corvend::ImageColorTag>()->Apply();

    EXPECT_EQ(t.image->GetColor(), Designed);
    EXPECT_EQ(t.text->GetColor(), Designed);
    EXPECT_EQ(t.worldColour->Color, Designed);
    EXPECT_TRUE(t.picture->GetSprite().Empty());
    // The manager answers from the default theme, whose #101010 is 16, 16, 16, although no target
    // received it.
    EXPECT_EQ(manager.GetThemeColorWithTag("PopUpText"), DefaultText);
    EXPECT_TRUE(SpriteIs(manager.GetThemeSpriteWithTag("GPBG"), "bg_default"));
}

} // namespace
} // namespace shell_theme_tests
