/*
 * Checks sharing where it means copying text and link to the clipboard, and the clipboard itself
 * with and without SDL video. The answer to a share goes through the main thread's queue and runs
 * when the test calls Drain, so each test looks at the state before and after draining. The
 * fixture makes the test's own thread the main one.
 */
#include "engine/core/Log.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Share.h"
#include "engine/tasks/MainThread.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class ServicesShare : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Bind();
        // Drops tasks an earlier test may have left, which would otherwise run in this test's
        // Drain.
        MainThread::Clear();
        Clipboard::Set("before");
    }
    // Callbacks here capture the test's locals by reference, so none may stay queued to run after
    // the test has ended.
    void TearDown() override { MainThread::Clear(); }
    LogCapture log;
};

TEST_F(ServicesShare, CopiesTextAndLinkAndAnswersOnceOnTheMainThreadLater) {
    struct Case {
        const char* Text;
        const char* Link;
        const char* Copied;
        bool Shared;
    };
    const Case cases[] = {
        {"Let's play this wonderful block puzzle game #tilvaro", "https://example.com/game",
         "Let's play this wonderful block puzzle game #tilvaro https://example.com/game", true},
        {"", "https://example.com/game", "https://example.com/game", true},
        {"Just text", "", "Just text", true},
        {"", "", "before", false},
    };
    for (const Case& c : cases) {
        // Set again for each case: in the last one, with neither text nor link, finding "before"
        // proves that nothing was copied.
        Clipboard::Set("before");
        std::vector<bool> answers;
        std::vector<bool> onMainThread;
        Share::ShareText(c.Text, c.Link, [&](bool shared) {
            answers.push_back(shared);
            onMainThread.push_back(MainThread::IsCurrent());
        });
        EXPECT_TRUE(answers.empty()) << "the answer comes later, as from a real sheet";
        // On the main thread the copy is made at once; only the answer waits. The two parts are
        // joined by a space, which is left out when either is empty.
        EXPECT_EQ(Clipboard::Get(), c.Copied);
        MainThread::Drain();
        // The second drain would catch an answer that was queued twice.
        MainThread::Drain();
        EXPECT_EQ(answers, std::vector<bool>{c.Shared}) << c.Text << " | " << c.Link;
        EXPECT_EQ(onMainThread, std::vector<bool>{true});
    }
}

TEST_F(ServicesShare, AShareFromAWorkerCopiesAndAnswersOnTheMainThread) {
    bool onMainThread = false;
    int answers = 0;
    std::thread worker([&] {
        Share::ShareText("from a worker", "https://example.com", [&](bool) {
            ++answers;
            onMainThread = MainThread::IsCurrent();
        });
    });
    // After the join the request is surely queued. The callback then runs on this thread inside
    // Drain, so the plain variables need no lock.
    worker.join();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Clipboard::Get(), "before") << "the copy waits for the main thread";
    MainThread::Drain();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(Clipboard::Get(), "from a worker https://example.com");
}

TEST_F(ServicesShare, NoCallbackIsFine) {
    Share::ShareText("text", "https://example.com", {});
    MainThread::Drain();
    EXPECT_EQ(Clipboard::Get(), "text https://example.com");
}

TEST(ServicesClipboard, KeepsTextWithoutVideoAndUsesTheSystemOneWithIt) {
    // The first half needs SDL video to be off, so a test in the same process that leaves it on
    // would fail this one here.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Clipboard::Set("héllo, wörld");
    EXPECT_EQ(Clipboard::Get(), "héllo, wörld");
    EXPECT_TRUE(Clipboard::HasText());
    Clipboard::Set("");
    EXPECT_FALSE(Clipboard::HasText());

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    Clipboard::Set("through SDL");
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "through SDL");
    SDL_free(system);
    // Goes around Clipboard, so the next Get must ask the system and not return a text it
    // remembered.
    SDL_SetClipboardText("set elsewhere");
    EXPECT_EQ(Clipboard::Get(), "set elsewhere");
    // Leaves video off again, so the check at the top also holds when the test is repeated.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
