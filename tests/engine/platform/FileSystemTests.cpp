/*
 * Checks the file operations on a real temporary folder: atomic writing, guarded reading,
 * appending and moving a file aside. Tests set up files with the plain helpers, call one operation
 * and then compare the bytes, the names in the folder and the log. Listing the folder shows
 * whether a temporary file was left behind. Failures that are hard to cause for real are switched
 * on through process-wide test hooks, which must be switched off again.
 */
#include "engine/platform/FileSystem.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <sys/stat.h>

namespace engine {
namespace {

using test::Names;
using test::ReadFile;
using test::WriteFile;
using Strings = std::vector<std::string>;

// Makes atomic writes fail just before the rename for as long as the object lives. The destructor
// clears the switch even when an ASSERT leaves the test early, so later tests write normally.
class FaultBeforeRename {
public:
    FaultBeforeRename() { FileSystem::SetFaultBeforeRenameForTests(true); }
    ~FaultBeforeRename() { FileSystem::SetFaultBeforeRenameForTests(false); }
};

class PlatformFileSystem : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Uses folder, so it has to be declared after it.
    std::filesystem::path target = folder / "save.json";
    LogCapture log;
};

TEST_F(PlatformFileSystem, WriteAtomicCreatesAndReplacesWithExactBytes) {
    ASSERT_TRUE(FileSystem::WriteAtomic(target, "first"));
    EXPECT_EQ(ReadFile(target), "first");

    // The length 6 covers a, 0, b, 0xff, carriage return and line feed. It checks that zero bytes
    // do not cut the data short and that line endings are not converted.
    const std::string binary("a\0b\xff\r\n", 6);
    ASSERT_TRUE(FileSystem::WriteAtomic(target, binary));
    EXPECT_EQ(ReadFile(target), binary);

    ASSERT_TRUE(FileSystem::WriteAtomic(target, ""));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(ReadFile(target), "");

    // The file is alone in the folder after three writes, so no temporary file remains.
    EXPECT_EQ(Names(folder.Path()), Strings{"save.json"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformFileSystem, WriteAtomicKeepsThePermissionsOfTheReplacedFile) {
    WriteFile(target, "old");
    // A new file often gets wider rights than owner read and write, so the 0600 below shows that
    // the rights were carried over from the old file.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(FileSystem::WriteAtomic(target, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds next to the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PlatformFileSystem, InterruptedWriteLeavesThePreviousFileAndNoTemporary) {
    WriteFile(target, "previous");
    {
        // Limited to this one write, so the switch is off again before the results are checked.
        FaultBeforeRename fault;
        EXPECT_FALSE(FileSystem::WriteAtomic(target, "replacement"));
    }
    // The new bytes take the old file's place only with the rename, so a write stopped before it
    // leaves the old content untouched.
    EXPECT_EQ(ReadFile(target), "previous");
    EXPECT_EQ(Names(folder.Path()), Strings{"save.json"});
    EXPECT_EQ(log.Count("[FileSystem] WriteAtomic: " + target.string() + ": "), 1u);
    EXPECT_EQ(log.Lines().at(0).Level, LogLevel::Error);
}

TEST_F(PlatformFileSystem, InterruptedFirstWriteLeavesNoFile) {
    FaultBeforeRename fault;
    EXPECT_FALSE(FileSystem::WriteAtomic(target, "data"));
    EXPECT_TRUE(Names(folder.Path()).empty());
}

TEST_F(PlatformFileSystem, WriteAtomicReportsRealFailures) {
    struct Case {
        const char* Name;
        std::filesystem::path Target;
    };
    std::filesystem::create_directories(folder / "taken");
    // The first target has no parent folder and the second is an existing folder, which a file
    // cannot replace.
    const Case cases[] = {
        {"missing folder", folder / "absent" / "save.json"},
        {"target is a folder", folder / "taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        EXPECT_FALSE(FileSystem::WriteAtomic(c.Target, "data"));
        EXPECT_EQ(log.Count("[FileSystem] WriteAtomic: " + c.Target.string() + ": "), 1u);
        // Also shows that the absent parent folder was not created on the way.
        EXPECT_EQ(Names(folder.Path()), Strings{"taken"});
    }
}

TEST_F(PlatformFileSystem, ReadAllRefusesWhatIsNotAFile) {
    EXPECT_EQ(FileSystem::ReadAll(folder / "absent"), std::nullopt);
    // ReadAll gives nullopt both for a missing file and for a folder; a caller who must tell them
    // apart needs the state that Read returns.
    EXPECT_EQ(FileSystem::ReadAll(folder.Path()), std::nullopt);
}

// A link would read (and a later write would replace) something else; a FIFO
// would hang the reader for good; an endless file would exhaust memory.
TEST_F(PlatformFileSystem, ReadRefusesLinksFifosAndFilesOverTheLimitWithoutBlocking) {
    using Outcome = FileSystem::ReadResult::Outcome;
    WriteFile(folder / "real.json", "{}");
    std::filesystem::create_symlink(folder / "real.json", folder / "link.json");
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    WriteFile(folder / "big.json", std::string(2000, ' '));
    struct Case {
        const char* Name;
        std::string File;
        FileSystem::ReadOptions Options;
        Outcome Expected;
        const char* Problem;
    };
    // The limit is inclusive: the 2000-byte file is read with MaxBytes 2000 and refused with 1999.
    // The same link is refused by default and read with FollowLinks. The name "." stands for the
    // test folder itself.
    const Case cases[] = {
        {"missing", "absent.json", {}, Outcome::Missing, ""},
        {"a file", "real.json", {}, Outcome::Read, ""},
        {"a link", "link.json", {}, Outcome::Refused, "link"},
        {"a link, followed where asked", "link.json", {.FollowLinks = true}, Outcome::Read, ""},
        {"a FIFO", "fifo.json", {}, Outcome::Refused, "not a regular file"},
        {"a folder", ".", {}, Outcome::Refused, "folder"},
        {"over the limit", "big.json", {.MaxBytes = 1999}, Outcome::Refused, "over the limit"},
        {"at the limit", "big.json", {.MaxBytes = 2000}, Outcome::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FileSystem::ReadResult read = FileSystem::Read(folder / c.File, c.Options);
        EXPECT_EQ(read.State, c.Expected);
        EXPECT_NE(read.Problem.find(c.Problem), std::string::npos) << read.Problem;
    }
    // The table has just read this file successfully, so Failed comes from the hook alone and
    // stays distinct from Refused and Missing.
    FileSystem::SetReadFailureForTests(folder / "real.json");
    EXPECT_EQ(FileSystem::Read(folder / "real.json").State, Outcome::Failed);
    // The hook outlives the test unless it is cleared here.
    FileSystem::SetReadFailureForTests({});
}

TEST_F(PlatformFileSystem, AppendCreatesAndAppendsButNeverThroughALinkOrIntoAFifo) {
    FileSystem::AppendResult first = FileSystem::Append(target, "one\n");
    ASSERT_TRUE(first.Ok) << first.Problem;
    // Size is that of the whole file after the append: four bytes from before plus four new ones
    // make 8.
    EXPECT_EQ(FileSystem::Append(target, "two\n").Size, 8u);
    EXPECT_EQ(ReadFile(target), "one\ntwo\n");

    WriteFile(folder / "outside.txt", "keep");
    std::filesystem::create_symlink(folder / "outside.txt", folder / "link.jsonl");
    // Nobody reads from this FIFO, so an append that simply opened it for writing would wait for
    // good.
    ASSERT_EQ(::mkfifo((folder / "fifo.jsonl").c_str(), 0600), 0);
    for (const char* name : {"link.jsonl", "fifo.jsonl"}) {
        SCOPED_TRACE(name);
        FileSystem::AppendResult appended = FileSystem::Append(folder / name, "line\n");
        EXPECT_FALSE(appended.Ok);
        EXPECT_TRUE(appended.NotAFile);
    }
    // The refused append must not have reached the file behind the link.
    EXPECT_EQ(ReadFile(folder / "outside.txt"), "keep");
}

TEST_F(PlatformFileSystem, WriteAtomicReplacesALinkItselfAndLeavesItsTargetAlone) {
    WriteFile(folder / "outside.txt", "keep");
    std::filesystem::create_symlink(folder / "outside.txt", target);
    ASSERT_TRUE(FileSystem::WriteAtomic(target, "new"));
    // The rename replaces the directory entry, which is the link, and does not follow it to the
    // file behind.
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(ReadFile(folder / "outside.txt"), "keep");
}

TEST_F(PlatformFileSystem, ReadAllReadsLargeFilesWhole) {
    std::string big(300000, 'x');
    // A zero byte in the middle of a large file catches a read that stops at a terminator as well
    // as one that stops after its first block.
    big[123456] = '\0';
    WriteFile(target, big);
    EXPECT_EQ(FileSystem::ReadAll(target), big);
}

TEST_F(PlatformFileSystem, MoveAsideTakesTheFirstFreeNameAndKeepsTheBytes) {
    WriteFile(target, "broken");
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(target, "unreadable");
    ASSERT_TRUE(aside);
    // The new name is the full old name, a dot, the label, a dash and a number counted from 1.
    EXPECT_EQ(*aside, folder / "save.json.unreadable-1");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ReadFile(*aside), "broken");
}

TEST_F(PlatformFileSystem, MoveAsideNeverOverwrites) {
    WriteFile(folder / "save.json.unreadable-1", "one");
    WriteFile(folder / "save.json.unreadable-2", "two");
    WriteFile(target, "three");
    // Numbers 1 and 2 are taken, so the search goes on to 3 and leaves both older files alone.
    EXPECT_EQ(FileSystem::MoveAside(target, "unreadable"), folder / "save.json.unreadable-3");
    EXPECT_EQ(ReadFile(folder / "save.json.unreadable-1"), "one");
    EXPECT_EQ(ReadFile(folder / "save.json.unreadable-2"), "two");
    EXPECT_EQ(ReadFile(folder / "save.json.unreadable-3"), "three");
}

TEST_F(PlatformFileSystem, MoveAsideKeepsTheFileInItsFolder) {
    WriteFile(target, "x");
    // Each dot and slash in the label becomes an underscore. The six characters of "../../" give
    // six underscores, so no path step survives and the file stays beside the original.
    EXPECT_EQ(FileSystem::MoveAside(target, "../../escape"), folder / "save.json.______escape-1");
}

TEST_F(PlatformFileSystem, MoveAsideOfAMissingFileFails) {
    EXPECT_EQ(FileSystem::MoveAside(target, "unreadable"), std::nullopt);
    EXPECT_EQ(log.Count("[FileSystem] MoveAside: " + target.string()), 1u);
    // A failed move must not leave an empty file behind under the new name.
    EXPECT_TRUE(Names(folder.Path()).empty());
}

} // namespace
} // namespace engine
