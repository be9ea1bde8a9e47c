/*
 * Takes sdk::LocalMistplay through its launch, its meter and its milestone screen and compares
 * what it leaves in three places: the views given to the Presenter, the event ids given to the
 * subscriber and the lines of its journal. Current() changes at once with a call, while the tests
 * step the driver before they compare events.
 */
#include "SdkTestFixture.h"

#include "sdk/core/JournalWriter.h"
#include "sdk/offers/LocalMistplay.h"

#include <fstream>

namespace {

// The local loyalty SDK: its launch answers its setting, the drawn meter's
// taps become the SDK's events, and everything goes to its journal.
class SdkLocalMistplayTest : public sdk_tests::SdkFixture {
protected:
    SdkLocalMistplayTest() {
        sdk::LocalMistplay::Presenter = [this](sdk::LocalMistplay& sdk) { views.push_back(sdk.Current()); };
    }
    // Presenter is static and its lambda holds this fixture, so it must be cleared before the
    // fixture is gone.
    ~SdkLocalMistplayTest() override { sdk::LocalMistplay::Presenter = nullptr; }

    // With nullopt the build's own setting decides. The subscription comes before the launch so
    // that no event is missed, and a failed launch leaves answer false, just like a refusal.
    std::shared_ptr<sdk::LocalMistplay> Launched(std::optional<bool> eligible) {
        auto sdk = std::make_shared<sdk::LocalMistplay>(eligible);
        sdk->SubscribeEvents([this](const std::string& id) { events.push_back(id); });
        auto launch = sdk->LaunchAsync();
        driver.Step();
        EXPECT_TRUE(launch.IsCompleted());
        answer = launch.Succeeded() && launch.Result();
        return sdk;
    }
    // Flush comes first because the lines may still be waiting in the writer. A line holds either
    // "event" or "call"; events get the prefix "event " so the two can be told apart in one list.
    std::vector<std::string> Journal() const {
        sdk::JournalWriter::Flush();
        std::vector<std::string> lines;
        std::ifstream in(folder / "mistplay.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto json = nlohmann::json::parse(line);
            lines.push_back(json.contains("event") ? "event " + json["event"].get<std::string>() : json["call"].get<std::string>());
        }
        return lines;
    }

    std::vector<sdk::LocalMistplay::View> views;
    std::vector<std::string> events;
    bool answer = false;
};

TEST_F(SdkLocalMistplayTest, TheShippedSettingAnswersNotEligibleAndTheMeterNeverShows) {
    auto sdk = Launched(std::nullopt);
    EXPECT_FALSE(answer);
    sdk->Show();
    EXPECT_FALSE(sdk->Current().MeterShown);
    EXPECT_TRUE(views.empty());
}

TEST_F(SdkLocalMistplayTest, AnEligiblePlayersTapsOnTheMeterBecomeTheSdksEvents) {
    auto sdk = Launched(true);
    ASSERT_TRUE(answer);
    sdk->Show();
    ASSERT_FALSE(views.empty());
    EXPECT_TRUE(views.back().MeterShown);
    EXPECT_FLOAT_EQ(views.back().StickerX, 8);

    // One tap gives two events, the click and then the milestone screen it opens.
    sdk->TapMeter();
    EXPECT_TRUE(sdk->Current().MilestoneShown);
    driver.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"PROGRESS_METER_CLICK", "MILESTONE_SHOW"}));
    sdk->TapInstall();
    EXPECT_FALSE(sdk->Current().MilestoneShown);
    // The first tap closed the screen, so this one must add neither an event nor a journal line.
    sdk->TapInstall();
    driver.Step();
    EXPECT_EQ(events.back(), "INSTALL_MISTPLAY_CLICK");
    EXPECT_EQ(std::count(events.begin(), events.end(), "INSTALL_MISTPLAY_CLICK"), 1) << "a closed screen takes no taps";

    sdk->ShowMilestoneScreen();
    sdk->TapLater();
    driver.Step();
    EXPECT_EQ(events.back(), "LATER_MILESTONE_CLICK");
    // Tapping the meter is journalled as a click followed by the same ShowMilestoneScreen call
    // that a direct call leaves, so both ways in look alike from there on.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Launch", "Show", "event PROGRESS_METER_CLICK", "ShowMilestoneScreen",
                                                   "event MILESTONE_SHOW", "event INSTALL_MISTPLAY_CLICK",
                                                   "ShowMilestoneScreen", "event MILESTONE_SHOW",
                                                   "event LATER_MILESTONE_CLICK"}));
}

} // namespace
