#include "GameSession.h"

#include "engine/input/EventSystem.h"
#include "screens/home/ButtonStarterPack.h"
#include "screens/home/HomeServices.h"

#include <string>
#include <vector>

namespace scenario {
namespace {

// The home scene as composed for the game: every button on show takes the
// taps meant for it, whatever else the scene lays over its corners.
class HomeScenarioTest : public GameSession {};

TEST_F(HomeScenarioTest, TheStarterPackButtonInTheTopCornerTakesItsTaps) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    ASSERT_TRUE(At(Home)) << DescribeScreen();
    std::vector<int> taps;
    HomeServices::OnTapStarterPackButton = [&](int level) { taps.push_back(level); };

    // Shown as an open offer shows it (offline the offer's window cannot be confirmed, so it is put up here).
    auto* pack = Runtime().FindObjectOfType<ButtonStarterPack>(engine::Inactive::Include);
    ASSERT_NE(pack, nullptr);
    pack->GetGameObject().SetActive(true);
    Step();

    const engine::Vector2 centre = testing_support::PointerDriver::CentreOf(pack->GetGameObject());
    auto* events = engine::EventSystem::Current(Runtime());
    ASSERT_NE(events, nullptr);
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    const engine::GameObject* top = hits.front().Get();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == &pack->GetGameObject() || top->IsChildOf(pack->GetGameObject()))
        << "the top-most object there is " << top->Name();

    Tap(pack->GetGameObject());
    EXPECT_EQ(taps, std::vector<int>{1});
}

#if TILVARO_DEVELOPER
TEST_F(HomeScenarioTest, TheDeveloperCornerStillTakesTapsWhileTheStarterPackIsAway) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    ASSERT_TRUE(At(Home)) << DescribeScreen();
    engine::GameObject* hidden = Named("HiddenButton");
    ASSERT_NE(hidden, nullptr);
    auto* events = engine::EventSystem::Current(Runtime());
    ASSERT_NE(events, nullptr);
    const std::vector<engine::RaycastResult> hits =
        events->RaycastAll(testing_support::PointerDriver::CentreOf(*hidden));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().Get(), hidden) << "the top-most object there is " << hits.front().Get()->Name();
}
#endif

} // namespace
} // namespace scenario
