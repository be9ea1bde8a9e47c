/*
 * Checks that the audio ad's icon is tied to its rectangle on the screen, and that a local play
 * draws the icon and is written to the journal. The first test uses the fake SDK, whose start the
 * test controls, and the second installs the local SDK, which comes up by itself. Both build the
 * scene through Slot.
 */
#include "services/SeamsTestFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "sdk/ads/LocalAudioAds.h"
#include "sdk/core/JournalWriter.h"
#include "shop/OdeeoAdButton.h"
#include "shop/OdeeoIntergration.h"

#include <filesystem>
#include <fstream>

namespace {

using seams_tests::SeamsFixture;

// The audio ad's icon slot on a screen, and the local SDK that draws into it.
class ShopAudioAdButtonTest : public SeamsFixture {
protected:
    // The slot's own object serves as the rectangle, which is why the tests compare the linked
    // rectangle and the icon's parent with the button's object.
    OdeeoAdButton& Slot() {
        Create("Odeeo").AddComponent<OdeeoIntergration>();
        engine::GameObject& slot = Create("AudioAdIcon");
        OdeeoAdButton& button = slot.AddComponent<OdeeoAdButton>();
        button.rect = &slot;
        driver.Step();
        return button;
    }
    std::vector<nlohmann::json> Journal() const {
        // Flushed first so that entries still waiting in the writer are in the file when it is
        // read. A missing file gives an empty list.
        sdk::JournalWriter::Flush();
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "audio_ads.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(ShopAudioAdButtonTest, TheIconIsPinnedToItsRectangleOnlyOnceTheSdkIsUp) {
    OdeeoAdButton& button = Slot();
    // Five frames without a link show that the button waits for the SDK and does not link at its
    // first chance.
    driver.Step(5);
    EXPECT_FALSE(button.IsLinked());
    EXPECT_EQ(audioAds->Calls.Count("LinkIconToRect"), 0u);
    audioAds->SimulateInitialized();
    driver.Step(2);
    EXPECT_TRUE(button.IsLinked());
    EXPECT_EQ(audioAds->Calls.Last("LinkIconToRect").Args["placement"], "quellin_audio_icon");
    EXPECT_EQ(audioAds->LinkedRect, &button.GetGameObject());
}

TEST_F(ShopAudioAdButtonTest, TheLocalAudioAdDrawsItsIconWhilePlayingAndJournalsThePlay) {
    auto local = std::make_shared<sdk::LocalAudioAds>();
    // Must come before Slot, so that the integration and the button start against the local SDK
    // and not the fake one.
    sdk::SdkRegistry::Install(local);
    OdeeoAdButton& button = Slot();
    driver.Step(3);
    ASSERT_TRUE(button.IsLinked());
    OdeeoIntergration* odeeo = OdeeoIntergration::Instance();
    ASSERT_NE(odeeo, nullptr);
    ASSERT_TRUE(odeeo->ShowIconAd());
    engine::GameObject* icon = local->Icon("quellin_audio_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Parent(), &button.GetGameObject());
    const engine::Image* picture = icon->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(std::filesystem::exists(picture->GetSprite().Path())) << "the placeholder is a picture that exists";
    // Long enough for the play to end. The icon pointer taken above must not be used after this.
    driver.StepSeconds(16);
    EXPECT_EQ(local->Icon("quellin_audio_icon"), nullptr) << "gone when the play ends";
    // Read before the last ShowIconAd, since another play could add entries to the expected two.
    const auto lines = Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "play");
    EXPECT_EQ(lines[0]["drawn"], true);
    EXPECT_EQ(lines[1]["event"], "complete");
    EXPECT_TRUE(odeeo->ShowIconAd()) << "available again";
}

} // namespace
