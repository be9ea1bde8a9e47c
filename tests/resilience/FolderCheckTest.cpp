/*
 * Gives FolderCheck::Check real saves with hand-built journals and expects it to accept the
 * allowed folder states and reject the rest. The fixture saves one record twice and keeps the
 * bytes and digest of each as A and B; a test then puts one of them on disk with Hold and tells
 * the journal which saves ended. The record and the preferences are process-wide, so the fixture
 * resets them on both sides of a test. The last test drives SaveJournal alone, without a folder.
 */
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "resilience/FolderCheck.h"
#include "resilience/SaveDigest.h"
#include "resilience/SaveJournal.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace resilience {
namespace {

namespace fs = std::filesystem;

// The kill test is only as good as its check: a folder that lost or tore a
// save must fail it. Two saves of a real record, A then B, and the folder as
// a kill could leave it.
class FolderCheckTest : public ::testing::Test {
protected:
    // Bytes come from the file and Digest from the record in memory, so a check can compare the
    // two sides.
    struct Save {
        std::string Bytes;
        std::string Digest;
    };

    FolderCheckTest() {
        // The data folder is set before the record is created and saved, because Take reads the
        // file back from RecordPath inside this folder.
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        TilvaroUserData& record = TilvaroUserData::Instance();
        record.SecuredData.Coin = 10;
        A = Take(record);
        // The table test below searches B's digest for "coin=5010", so changing this amount means
        // changing it there too.
        record.SecuredData.Coin = 5010;
        record.SecuredData.AddBooster(SkillButtonID::BREAK, 10);
        B = Take(record);
    }
    // The temporary folder is a member and is destroyed after this body, so it still exists while
    // the preferences are cleared.
    ~FolderCheckTest() override {
        TilvaroUserData::ResetInstanceForTests();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    // Must run right after the record is changed: bytes and digest describe the same moment only
    // if nothing alters the record in between. If the file cannot be read, Bytes is empty.
    Save Take(TilvaroUserData& record) {
        EXPECT_TRUE(record.Save());
        return {engine::FileSystem::ReadAll(RecordPath()).value_or(""), SaveDigest::Of(record)};
    }
    fs::path RecordPath() const { return folder / "usrobs.bin"; }
    // nullopt leaves no file at all, while an empty string would leave an empty one; Check treats
    // the two differently.
    void Hold(const std::optional<std::string>& bytes) {
        fs::remove(RecordPath());
        if (bytes) std::ofstream(RecordPath(), std::ios::binary) << *bytes;
    }

    testing_support::TempFolder folder;
    Save A, B;
};

TEST_F(FolderCheckTest, PassesOnlyTheLastCompletedOrTheInFlightSave) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool secondCompleted;
        // What B's report says the game held.
        std::string secondDigest;
        const char* problem; // empty: the folder passes
    };
    std::string altered = B.Digest;
    // Both texts are 9 characters long, so only the last digit changes. If the digest stopped
    // containing the first one, find would give npos and replace would throw, so the test cannot
    // go on with an unaltered digest.
    altered.replace(altered.find("coin=5010"), 9, "coin=5011");
    // In each case save 1 is A and has completed; save 2 is B and is either completed or still in
    // flight. A is thus right on disk while B is in flight and wrong once B has completed. The
    // last case keeps B's own bytes, so the hash matches and only the digest comparison can fail.
    const std::vector<Case> cases{
        {"the last completed save", B.Bytes, true, B.Digest, ""},
        {"the save in flight, renamed", B.Bytes, false, B.Digest, ""},
        {"the save in flight, not yet renamed", A.Bytes, false, B.Digest, ""},
        {"an older save than the last completed", A.Bytes, true, B.Digest, "holds bytes"},
        {"a torn save", B.Bytes.substr(0, B.Bytes.size() / 2), true, B.Digest, "holds bytes"},
        {"no file after a completed save", std::nullopt, true, B.Digest, "is gone"},
        {"a save that reads back other than it was held", B.Bytes, true, altered, "reads back as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveJournal journal;
        journal.Feed(SaveJournal::BeginLine(1, "usrobs.bin", SaveDigest::HashText(A.Bytes), A.Digest));
        journal.Feed(SaveJournal::EndLine(1, true));
        journal.Feed(SaveJournal::BeginLine(2, "usrobs.bin", SaveDigest::HashText(B.Bytes), c.secondDigest));
        if (c.secondCompleted) journal.Feed(SaveJournal::EndLine(2, true));
        Hold(c.file);
        const FolderCheck::Result result = FolderCheck::Check(folder.Path(), journal, {});
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(result.Problems);
        } else {
            // Exactly one problem: a single defect must not be reported twice or set off a second
            // check.
            ASSERT_EQ(result.Problems.size(), 1u) << ::testing::PrintToString(result.Problems);
            EXPECT_NE(result.Problems[0].find(c.problem), std::string::npos) << result.Problems[0];
        }
    }
}

TEST_F(FolderCheckTest, AFailedReplacementLeavesTheEarlierSaveAsTheOneToHold) {
    SaveJournal journal;
    journal.Feed(SaveJournal::BeginLine(1, "usrobs.bin", SaveDigest::HashText(A.Bytes), A.Digest));
    journal.Feed(SaveJournal::EndLine(1, true));
    journal.Feed(SaveJournal::BeginLine(2, "usrobs.bin", SaveDigest::HashText(B.Bytes), B.Digest));
    // An end marked false takes save 2 out of flight without completing it, so A is the only
    // content allowed. Without this line B would pass as the save in flight.
    journal.Feed(SaveJournal::EndLine(2, false));
    Hold(A.Bytes);
    EXPECT_TRUE(FolderCheck::Check(folder.Path(), journal, {}).Ok());
    Hold(B.Bytes);
    EXPECT_FALSE(FolderCheck::Check(folder.Path(), journal, {}).Ok());
}

TEST_F(FolderCheckTest, WithoutReportsTheFolderMustHoldWhatTheLaunchFound) {
    Hold(A.Bytes);
    // The journal is empty in this test, so the found state is the only source of both the file
    // name and the allowed content.
    const FolderCheck::Files found{{"usrobs.bin", {SaveDigest::HashText(A.Bytes), A.Digest}}};
    EXPECT_TRUE(FolderCheck::Check(folder.Path(), SaveJournal(), found).Ok());
    Hold(std::nullopt);
    EXPECT_FALSE(FolderCheck::Check(folder.Path(), SaveJournal(), found).Ok());
}

TEST_F(FolderCheckTest, AFileSetAsideAsUnreadableFails) {
    // The usrobs.bin saved by the fixture is still on disk, but neither the journal nor `before`
    // names it, so the set-aside file is the one problem.
    std::ofstream(folder / "usrobs.bin.damaged-1") << "{";
    const FolderCheck::Result result = FolderCheck::Check(folder.Path(), SaveJournal(), {});
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_NE(result.Problems[0].find("set aside"), std::string::npos);
}

TEST(SaveJournalTest, CountsWholeLinesOnlyAndRefusesStrayOnes) {
    SaveJournal journal;
    const std::string lines = SaveJournal::ProgressLine("sync-prefs.json") +
                              SaveJournal::BeginLine(1, "prefs.json", "00ff", "-") + SaveJournal::EndLine(1, true) +
                              SaveJournal::BeginLine(2, "prefs.json", "0100", "-");
    // Delivered a byte at a time, as a pipe may.
    size_t reports = 0;
    // Feed returns how many reports the given bytes finished, so most calls add 0. The four lines
    // are one progress, two begins and one end, hence 4 in total.
    for (char c : lines) reports += journal.Feed(std::string_view(&c, 1));
    EXPECT_EQ(reports, 4u);
    EXPECT_EQ(journal.CompletedCount(), 1u);
    // Save 2 has a beginning and no end, which is what makes it the one in flight; save 1 remains
    // the last completed.
    ASSERT_NE(journal.InFlight("prefs.json"), nullptr);
    EXPECT_EQ(journal.InFlight("prefs.json")->Hash, "0100");
    EXPECT_EQ(journal.LastCompleted("prefs.json")->Sequence, 1u);
    // An end without its beginning, an unknown kind, a second end.
    journal.Feed("D 7\nX 2\nD 1\n");
    EXPECT_EQ(journal.BadLines().size(), 3u);
    // Refused lines go to BadLines and are not counted as reports, and the repeated end of save 1
    // does not complete it a second time.
    EXPECT_EQ(journal.ReportCount(), 4u);
    EXPECT_EQ(journal.CompletedCount(), 1u);
}

} // namespace
} // namespace resilience
