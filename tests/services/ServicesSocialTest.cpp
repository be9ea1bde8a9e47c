/*
 * Sends game events through EventTracker into SocialManager and checks which achievement and score
 * calls reach the platform. The tracker's events become commands in the manager's
 * achievementCommandQueue, which wait there while nobody is signed in and go out in order after a
 * sign-in. The fixture puts both components on one object and steps once to start them. Tests then
 * read either the queue size or the recorded platform calls.
 */
#include "services/SeamsTestFixture.h"

#include "services/EventTracker.h"
#include "services/SocialManager.h"

namespace {

using seams_tests::SeamsFixture;
using Event = EventTracker::Event;

class ServicesSocialTest : public SeamsFixture {
protected:
    ServicesSocialTest() {
        auto& object = Create("Social");
        social = &object.AddComponent<SocialManager>();
        tracker = &object.AddComponent<EventTracker>();
        driver.Step();
        // The tracker's start counted today's first open; each test starts from an empty queue.
        social->achievementCommandQueue.clear();
        games->Calls.Clear();
    }

    // Signed in with the achievements loaded (none held on the platform yet).
    void SignIn() {
        social->Login(nullptr);
        // Drops the calls the sign-in itself made, so Reports() shows only what the test causes
        // afterwards.
        games->Calls.Clear();
    }

    // What reached the platform, as "id:steps" or "id:percent".
    std::vector<std::string> Reports() const {
        // Keeps the order of the calls and skips calls of other names. Four steps come out as
        // "id+4" and full progress as "id=100".
        std::vector<std::string> out;
        for (const auto& call : games->Calls.Calls()) {
            if (call.Name == "IncrementAchievement")
                out.push_back(call.Args["id"].get<std::string>() + "+" + std::to_string(call.Args["steps"].get<int>()));
            if (call.Name == "ReportProgress")
                out.push_back(call.Args["id"].get<std::string>() + "=" + std::to_string(call.Args["percent"].get<int>()));
        }
        return out;
    }
    std::string PlatformId(const std::string& gameId) const {
        for (const auto& config : social->achievementConfigs)
            if (config.id == gameId) return config.androidId;
        // A game id without a config gives an empty string, so the expected text then has no id in
        // front of its "+" or "=".
        return {};
    }

    SocialManager* social = nullptr;
    EventTracker* tracker = nullptr;
};

// A level that is reached and the game ids it should complete, in the order they are reported.
struct LevelCase {
    int Level;
    std::vector<std::string> Fed;
};

class ServicesSocialLevelTest : public ServicesSocialTest, public ::testing::WithParamInterface<LevelCase> {};

// The thresholds add up: one event for level 7 completes the achievements of levels 3 and 5 as
// well, while level 2 completes none.
TEST_P(ServicesSocialLevelTest, InnerLevelsFeedTheLevelAchievementsByThreshold) {
    SignIn();
    tracker->TrackEvent(Event::ReachNewLevel, {GetParam().Level});
    std::vector<std::string> expected;
    for (const auto& id : GetParam().Fed) expected.push_back(PlatformId(id) + "=100");
    EXPECT_EQ(Reports(), expected);
}

INSTANTIATE_TEST_SUITE_P(Services, ServicesSocialLevelTest,
                         ::testing::Values(LevelCase{2, {}}, LevelCase{3, {"TILVARO_WARM_UP"}},
                                           LevelCase{5, {"TILVARO_WARM_UP", "TILVARO_UNSTOPPABLE"}},
                                           LevelCase{7, {"TILVARO_WARM_UP", "TILVARO_UNSTOPPABLE", "TILVARO_TRUE_GENIUS"}}));

TEST_F(ServicesSocialTest, GameOversWhileSignedOutWaitAndAreAppliedInOrderAfterSignIn) {
    tracker->TrackEvent(Event::GameOver);
    tracker->TrackEvent(Event::GameOver);
    // Each game over queues three commands, for the first game, hobby player and true fan
    // achievements, so two make six. Only five reports follow after the sign-in.
    EXPECT_EQ(social->achievementCommandQueue.size(), 6u);
    social->DispatchAchievementQueue();
    EXPECT_TRUE(Reports().empty()) << "not signed in: the queue stays";

    social->Login(nullptr);
    const std::string first = PlatformId("TILVARO_FIRST_GAME");
    const std::string hobby = PlatformId("TILVARO_HOBBY_PLAYER");
    const std::string fan = PlatformId("TILVARO_TRUE_FAN");
    EXPECT_EQ(Reports(), (std::vector<std::string>{first + "=100", hobby + "+1", fan + "+1", hobby + "+1", fan + "+1"}))
        << "the one-point achievement ignores the second point once completed";
    EXPECT_TRUE(social->achievementCommandQueue.empty());
    // A sign-in that works stores the key, which is what makes a later manager sign in by itself.
    EXPECT_EQ(Prefs().GetInt(SocialManager::AutoLoginKey), 1);
}

TEST_F(ServicesSocialTest, AMissingExtendIsLoggedAndChangesNothing) {
    SignIn();
    tracker->TrackEvent(Event::GotMultilines);
    tracker->TrackEvent(Event::CollectingGems);
    EXPECT_TRUE(log.Contains("Event id: GotMultilinesneed a line number as extend value"));
    EXPECT_TRUE(log.Contains("Event id: CollectingGemsneed a number of gems as extend value"));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ServicesSocialTest, MultilinesNeedMoreThanTwoLinesAndGemsCountTheirNumber) {
    SignIn();
    // Two lines are one too few, and a combo of four reports nothing either.
    tracker->TrackEvent(Event::GotMultilines, {2});
    tracker->TrackEvent(Event::GotCombo, {4});
    EXPECT_TRUE(Reports().empty());
    tracker->TrackEvent(Event::GotMultilines, {3});
    tracker->TrackEvent(Event::CollectingGems, {4});
    // Three lines complete one achievement at once and add a single step to another, whereas four
    // gems add four steps to each of the three gem achievements.
    EXPECT_EQ(Reports(), (std::vector<std::string>{PlatformId("TILVARO_TRIPLE_LINE") + "=100",
                                                   PlatformId("TILVARO_TRIPLE_MASTER") + "+1",
                                                   PlatformId("TILVARO_GEM_COLLECTOR") + "+4",
                                                   PlatformId("TILVARO_GEM_CURATOR") + "+4", PlatformId("TILVARO_GEM_GOD") + "+4"}));
}

TEST_F(ServicesSocialTest, TheDayAchievementsCountTheFirstOpenOrResumeOfEachLocalDay) {
    EXPECT_FALSE(Prefs().GetString(EventTracker::LastOpenDateKey).empty()) << "the start stored today";
    // The start already stored today's date, so a resume on the same day queues nothing.
    tracker->TrackEvent(Event::GameResume);
    EXPECT_TRUE(social->achievementCommandQueue.empty());

    driver.Clock.AdvanceSeconds(24 * 3600);
    // Leaving the pause a day later counts as the first resume of a new day and queues four
    // commands.
    driver.Runtime.SendApplicationPause(false);
    EXPECT_EQ(social->achievementCommandQueue.size(), 4u);

    Prefs().DeleteKey(EventTracker::LastOpenDateKey);
    tracker->TrackEvent(Event::GameOpen);
    // The four commands from the resume are still waiting, and this open adds four more.
    EXPECT_EQ(social->achievementCommandQueue.size(), 8u) << "nothing stored counts as a new day";
}

TEST_F(ServicesSocialTest, PlatformProgressBecomesWholePointsAndScoresNeedASignIn) {
    // Without a sign-in the score is logged and dropped; it is not kept for later.
    social->RecordScore(1200);
    EXPECT_TRUE(log.Contains("Social not authenticated"));
    EXPECT_EQ(games->Calls.Count("ReportScore"), 0u);

    sdk::GamesServicesSdk::Achievement platform;
    platform.Id = "ten";
    platform.PercentCompleted = 30;
    SocialManager::AchievementData data(platform, 10);
    // 30 percent of 10 points is exactly 3, so no rounding is involved here.
    EXPECT_EQ(data.processPoints, 3);
    EXPECT_TRUE(data.incremental);
    platform.PercentCompleted = 25;
    EXPECT_EQ(SocialManager::AchievementData(platform, 10).processPoints, 2) << "2.5 goes to the even 2";

    SignIn();
    social->RecordScore(1200);
    EXPECT_EQ(games->Calls.Last("ReportScore").Args["score"], 1200);
}

TEST_F(ServicesSocialTest, AFailedAutomaticSignInForgetsTheAutoLoginKey) {
    Prefs().SetInt(SocialManager::AutoLoginKey, 1);
    // Scripts the answer to the next sign-in only, so it has to be set before the new manager
    // starts.
    games->Script.Next("Authenticate", sdk::FakeScript::Answer::Fail("cancelled"));
    // A fresh manager in a new scene starts with the key present.
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/LevelMap");
    driver.Step();
    auto* fresh = SocialManager::Instance();
    ASSERT_NE(fresh, nullptr);
    driver.Step();
    // The failed answer removes the key that was set above, and no achievements count as loaded.
    EXPECT_FALSE(Prefs().HasKey(SocialManager::AutoLoginKey));
    EXPECT_FALSE(fresh->AchievementLoaded());
}

} // namespace
