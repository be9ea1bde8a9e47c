#include "GameSession.h"

#include "engine/core/HookRegistry.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Required hooks that are still empty in the running game because the work that
// fills them is not done yet, each beside what will fill it. Whoever fills a hook
// removes its mark here; the test fails on a mark whose hook is filled.
const std::map<std::string, std::string> NotYetFilled = {
};

// The whole game started as a player starts it: once home is up, every hook a
// lower folder offers is filled by the folder above it, but for the marks.
class HooksFilledScenarioTest : public GameSession {};

TEST_F(HooksFilledScenarioTest, EveryRequiredHookIsFilledOnceTheGameHasStarted) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();

    const std::vector<std::string> empty = engine::HookRegistry::Instance().EmptyRequired();
    for (const std::string& name : empty)
        EXPECT_TRUE(NotYetFilled.count(name) > 0) << "the required hook " << name << " is empty in the running game";
    for (const auto& [name, what] : NotYetFilled) {
        const bool stillEmpty = std::find(empty.begin(), empty.end(), name) != empty.end();
        EXPECT_TRUE(stillEmpty) << name << " (" << what << ") is filled now, or no longer exists: remove its mark";
    }
}

#if TILVARO_DEVELOPER
TEST_F(HooksFilledScenarioTest, ADeveloperBuildWarnsOfEachEmptyRequiredHookOnceHomeIsUp) {
    TutorialAlreadySeen();
    engine::LogCapture log;
    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
    StepSeconds(1);

    for (const auto& [name, what] : NotYetFilled)
        EXPECT_EQ(log.Count("[HookRegistry] Required hook left empty: " + name + " "), 1u) << name;
    EXPECT_EQ(log.Count("[HookRegistry] Required hook left empty:"), NotYetFilled.size());
}
#endif

} // namespace
} // namespace scenario
