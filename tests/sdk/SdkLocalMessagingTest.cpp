/*
 * Checks the local messaging plug-in, which hands on the text of JSON files dropped into a folder,
 * and the local games services, which keep scores and achievement progress. Both remember across
 * launches, so the tests repeat a call or make a second object and look at what it still knows.
 * CollectNew is tried directly first, then through a running plug-in that the driver steps.
 */
#include "sdk/SdkTestFixture.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "sdk/messaging/LocalInAppMessaging.h"
#include "sdk/social/LocalGamesServices.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using sdk::LocalInAppMessaging;

// The local plug-in's inbox folder and the local games services' record.
class SdkLocalMessagingTest : public sdk_tests::SdkFixture {
protected:
    // The writer is shared by the whole process, so each test sets the mode it needs. The tests
    // here read a record back right after the call that changed it, with no Flush between.
    SdkLocalMessagingTest() { engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Immediate); }

    // The folder has to exist before the write; create_directories does nothing when it is already
    // there.
    void Drop(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder / LocalInAppMessaging::InboxFolder);
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / LocalInAppMessaging::InboxFolder / name, text));
    }
    // Steps frames and also yields, since an answer may need both a frame and a worker's progress.
    // The condition is checked once more at the end, so one met by the last step still counts.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            std::this_thread::yield();
        }
        return done();
    }
};

TEST_F(SdkLocalMessagingTest, EachInboxFileIsDeliveredOnceInNameOrderAcrossRestarts) {
    Drop("b.json", R"({"n":"b"})");
    Drop("a.json", R"({"n":"a"})");
    Drop(".hidden.json", R"({"n":"hidden"})");
    Drop("notes.txt", "not a campaign");
    // One byte over the limit, so its size alone can rule it out.
    Drop("big.json", std::string(LocalInAppMessaging::MaxFileBytes + 1, ' '));
    EXPECT_EQ(LocalInAppMessaging::CollectNew(folder), (std::vector<std::string>{R"({"n":"a"})", R"({"n":"b"})"}));
    EXPECT_TRUE(LocalInAppMessaging::CollectNew(folder).empty());

    Drop("c.json", R"({"n":"c"})");
    EXPECT_EQ(LocalInAppMessaging::CollectNew(folder), std::vector<std::string>{R"({"n":"c"})"});
    // A file set aside as damaged is not delivered, and the record is started again.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / LocalInAppMessaging::DeliveredFile, "[oops"));
    // With the record lost, "a", "b" and "c" count as new again, which makes 3; the hidden, text
    // and oversized files are still left out.
    EXPECT_EQ(LocalInAppMessaging::CollectNew(folder).size(), 3u);
}

TEST_F(SdkLocalMessagingTest, TheRunningPluginLooksAgainEveryFewSecondsOffTheFrame) {
    auto plugin = std::make_shared<LocalInAppMessaging>();
    std::vector<std::string> delivered;
    plugin->Initialize([&delivered](const std::string& json) { delivered.push_back(json); });
    // Lets some frames go by with the inbox empty, so the file dropped next is found by a later
    // look.
    ASSERT_TRUE(StepUntil([&] { return driver.Runtime.Time().UnscaledTime() > 0.1f; }));
    EXPECT_TRUE(delivered.empty());

    Drop("001.json", R"({"Type":"Modal"})");
    ASSERT_TRUE(StepUntil([&] { return !delivered.empty(); }));
    // Gives the plug-in time for further looks, in which a second delivery of the same file would
    // show.
    driver.StepSeconds(LocalInAppMessaging::PollSeconds * 3);
    EXPECT_EQ(delivered, std::vector<std::string>{R"({"Type":"Modal"})"});
}

TEST_F(SdkLocalMessagingTest, TheGamesRecordKeepsBestScoresAndProgressForTheBoards) {
    auto games = std::make_shared<sdk::LocalGamesServices>();
    games->SignInAllowed = true;
    bool signedIn = false;
    games->Authenticate([&signedIn](bool ok, const std::string&) { signedIn = ok; });
    ASSERT_TRUE(StepUntil([&] { return signedIn; }));
    // Five reports, two of them 120, leave three rows, with 450 first and 120 last.
    for (int64_t score : {0, 120, 450, 120, 300}) games->ReportScore(score, "board", nullptr);
    games->IncrementAchievement("CgkI4p7d3a1QEAIQAw", 5, nullptr);     // 5 of 25 points
    // Progress is a percentage here, so 100 finishes the achievement, seen below as Rows[0].Done.
    games->ReportProgress("CgkI4p7d3a1QEAIQAg", 100, nullptr);

    sdk::GamesServicesBoard board = games->LeaderboardBoard();
    ASSERT_EQ(board.Rows.size(), 3u);
    EXPECT_EQ(board.Rows[0].Value, "450");
    EXPECT_EQ(board.Rows[2].Value, "120");

    // The next launch reads the same record.
    auto next = std::make_shared<sdk::LocalGamesServices>();
    next->SignInAllowed = true;
    signedIn = false;
    next->Authenticate([&signedIn](bool ok, const std::string&) { signedIn = ok; });
    ASSERT_TRUE(StepUntil([&] { return signedIn; }));
    EXPECT_EQ(next->LeaderboardBoard().Rows.size(), 3u);
    sdk::GamesServicesBoard achievements = next->AchievementsBoard();
    // Only two achievements were touched, yet the board has 15 rows, so those without progress are
    // listed too.
    ASSERT_EQ(achievements.Rows.size(), 15u);
    EXPECT_EQ(achievements.Rows[0].Key, "TILVARO_FIRST_GAME");
    EXPECT_TRUE(achievements.Rows[0].Done);
    EXPECT_EQ(achievements.Rows[1].Value, "5/25");
    EXPECT_FALSE(achievements.Rows[1].Done);

    std::vector<sdk::GamesServicesBoard::Kind> shown;
    // The hook is called within the Show calls, so the boards can be compared without stepping the
    // driver.
    next->PresentBoard = [&shown](const sdk::GamesServicesBoard& b) { shown.push_back(b.Type); };
    next->ShowLeaderboardUI("board");
    next->ShowAchievementsUI();
    EXPECT_EQ(shown, (std::vector<sdk::GamesServicesBoard::Kind>{sdk::GamesServicesBoard::Kind::Leaderboard,
                                                                 sdk::GamesServicesBoard::Kind::Achievements}));
}

} // namespace
