#include "engine/platform/SaveWriter.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/tasks/MainThread.h"

#include <algorithm>

namespace engine {
namespace {

using test::ReadFile;

// The process-wide writer in the mode under test, back to immediate and empty afterwards.
class PlatformSaveWriter : public ::testing::TestWithParam<SaveWriter::Mode> {
protected:
    PlatformSaveWriter() {
        MainThread::Bind();
        MainThread::Clear();
        SaveWriter::Shared().SetMode(GetParam());
        SaveWriter::OnOutcome = [this](const SaveWriter::Outcome& outcome) { outcomes.push_back(outcome); };
    }
    ~PlatformSaveWriter() override {
        FileSystem::SetFaultBeforeRenameForTests(false);
        SaveWriter::Shared().ResetForTests();
        SaveWriter::OnOutcome = nullptr;
        MainThread::Clear();
    }
    // Everything handed over that can move is attempted and its outcomes have reached the main thread.
    void Settle() {
        SaveWriter::Shared().WaitIdle();
        MainThread::Drain();
    }

    test::TempFolder folder;
    std::filesystem::path a = folder / "a.json";
    std::filesystem::path b = folder / "b.json";
    std::vector<SaveWriter::Outcome> outcomes;
    LogCapture log;
};

TEST_P(PlatformSaveWriter, WritesEachFileWholeAndTellsTheMainThreadOnce) {
    std::vector<std::string> told;
    SaveWriter::Shared().Submit(a, "first", [&](bool written) { told.push_back(std::string("a:") + (written ? "yes" : "no")); });
    SaveWriter::Shared().Submit(b, "other", [&](bool written) { told.push_back(std::string("b:") + (written ? "yes" : "no")); });
    // A read in this process never sees an older file than one handed over.
    EXPECT_EQ(FileSystem::ReadAll(a), "first");
    EXPECT_TRUE(told.empty()) << "callbacks wait for the main thread's drain";
    Settle();
    EXPECT_EQ(told, (std::vector<std::string>{"a:yes", "b:yes"}));
    EXPECT_EQ(ReadFile(b), "other");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].Written);
    EXPECT_EQ(outcomes[0].Path, a);
}

// A failed write stops the queue where it is: the state stays in memory, no
// later file lands before it, and the next save tries again.
TEST_P(PlatformSaveWriter, AFailedWriteKeepsItsPlaceAndTheNextSaveTriesAgain) {
    test::WriteFile(a, "on disk");
    FileSystem::SetFaultBeforeRenameForTests(true);
    bool first = true;
    SaveWriter::Shared().Submit(a, "new", [&](bool written) { first = written; });
    Settle();
    EXPECT_FALSE(first);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].Written);
    EXPECT_EQ(outcomes[0].Problem, "simulated fault before rename");
    EXPECT_EQ(SaveWriter::Shared().FailedPath(), a);
    EXPECT_EQ(ReadFile(a), "on disk");

    FileSystem::SetFaultBeforeRenameForTests(false);
    SaveWriter::Shared().Submit(b, "after", nullptr);
    Settle();
    EXPECT_EQ(ReadFile(a), "new") << "kept and written first";
    EXPECT_EQ(ReadFile(b), "after");
    EXPECT_EQ(SaveWriter::Shared().FailedPath(), std::filesystem::path());
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[1].Path, a);
    EXPECT_EQ(outcomes[2].Path, b);
}

// While the queue cannot move, new bytes for the last file replace its
// waiting ones: a burst of saves is one write, in the order of the files.
TEST_P(PlatformSaveWriter, NewBytesForTheLastWaitingFileReplaceItsWaitingOnes) {
    FileSystem::SetFaultBeforeRenameForTests(true);
    SaveWriter::Shared().Submit(b, "stuck", nullptr);
    Settle();
    SaveWriter::Shared().Submit(a, "one", nullptr);
    Settle(); // the stuck head is tried again by the save and fails again, so nothing moves
    int calls = 0;
    for (const char* bytes : {"two", "three"})
        SaveWriter::Shared().Submit(a, bytes, [&](bool written) { calls += written ? 1 : 0; });
    EXPECT_EQ(SaveWriter::Shared().WaitingCount(), 2u);
    FileSystem::SetFaultBeforeRenameForTests(false);
    SaveWriter::Shared().RetryFailed();
    Settle();
    EXPECT_EQ(ReadFile(a), "three");
    EXPECT_EQ(ReadFile(b), "stuck");
    EXPECT_EQ(calls, 2) << "both callers are told of the write that carried their state";
    EXPECT_EQ(outcomes.back().Path, a);
    EXPECT_EQ(std::count_if(outcomes.begin(), outcomes.end(), [&](const auto& o) { return o.Path == a && o.Written; }), 1);
}

TEST_P(PlatformSaveWriter, WriteNowWaitsForTheOutcomeAndShutdownWritesWhatWaits) {
    EXPECT_TRUE(SaveWriter::Shared().WriteNow(a, "now"));
    EXPECT_EQ(ReadFile(a), "now");
    FileSystem::SetFaultBeforeRenameForTests(true);
    EXPECT_FALSE(SaveWriter::Shared().WriteNow(a, "never"));
    FileSystem::SetFaultBeforeRenameForTests(false);
    SaveWriter::Shared().Submit(b, "last", nullptr);
    SaveWriter::Shared().Shutdown();
    EXPECT_EQ(ReadFile(a), "never") << "the failed state was tried again";
    EXPECT_EQ(ReadFile(b), "last");
    EXPECT_EQ(SaveWriter::Shared().CurrentMode(), SaveWriter::Mode::Immediate);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlatformSaveWriter,
                         ::testing::Values(SaveWriter::Mode::Immediate, SaveWriter::Mode::Background),
                         [](const auto& info) { return info.param == SaveWriter::Mode::Immediate ? "Immediate" : "Background"; });

} // namespace
} // namespace engine
