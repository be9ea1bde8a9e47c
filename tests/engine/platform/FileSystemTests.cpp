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

class FaultBeforeRename {
public:
    FaultBeforeRename() { FileSystem::SetFaultBeforeRenameForTests(true); }
    ~FaultBeforeRename() { FileSystem::SetFaultBeforeRenameForTests(false); }
};

class PlatformFileSystem : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path target = folder / "save.json";
    LogCapture log;
};

TEST_F(PlatformFileSystem, WriteAtomicCreatesAndReplacesWithExactBytes) {
    ASSERT_TRUE(FileSystem::WriteAtomic(target, "first"));
    EXPECT_EQ(ReadFile(target), "first");

    const std::string binary("a\0b\xff\r\n", 6);
    ASSERT_TRUE(FileSystem::WriteAtomic(target, binary));
    EXPECT_EQ(ReadFile(target), binary);

    ASSERT_TRUE(FileSystem::WriteAtomic(target, ""));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(ReadFile(target), "");

    EXPECT_EQ(Names(folder.Path()), Strings{"save.json"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformFileSystem, WriteAtomicKeepsThePermissionsOfTheReplacedFile) {
    WriteFile(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(FileSystem::WriteAtomic(target, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PlatformFileSystem, InterruptedWriteLeavesThePreviousFileAndNoTemporary) {
    WriteFile(target, "previous");
    {
        FaultBeforeRename fault;
        EXPECT_FALSE(FileSystem::WriteAtomic(target, "replacement"));
    }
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
    const Case cases[] = {
        {"missing folder", folder / "absent" / "save.json"},
        {"target is a folder", folder / "taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        EXPECT_FALSE(FileSystem::WriteAtomic(c.Target, "data"));
        EXPECT_EQ(log.Count("[FileSystem] WriteAtomic: " + c.Target.string() + ": "), 1u);
        EXPECT_EQ(Names(folder.Path()), Strings{"taken"});
    }
}

TEST_F(PlatformFileSystem, ReadAllRefusesWhatIsNotAFile) {
    EXPECT_EQ(FileSystem::ReadAll(folder / "absent"), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAll(folder.Path()), std::nullopt);
}

TEST_F(PlatformFileSystem, ReadAllReadsLargeFilesWhole) {
    std::string big(300000, 'x');
    big[123456] = '\0';
    WriteFile(target, big);
    EXPECT_EQ(FileSystem::ReadAll(target), big);
}

TEST_F(PlatformFileSystem, MoveAsideTakesTheFirstFreeNameAndKeepsTheBytes) {
    WriteFile(target, "broken");
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(target, "unreadable");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, folder / "save.json.unreadable-1");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ReadFile(*aside), "broken");
}

TEST_F(PlatformFileSystem, MoveAsideNeverOverwrites) {
    WriteFile(folder / "save.json.unreadable-1", "one");
    WriteFile(folder / "save.json.unreadable-2", "two");
    WriteFile(target, "three");
    EXPECT_EQ(FileSystem::MoveAside(target, "unreadable"), folder / "save.json.unreadable-3");
    EXPECT_EQ(ReadFile(folder / "save.json.unreadable-1"), "one");
    EXPECT_EQ(ReadFile(folder / "save.json.unreadable-2"), "two");
    EXPECT_EQ(ReadFile(folder / "save.json.unreadable-3"), "three");
}

TEST_F(PlatformFileSystem, MoveAsideKeepsTheFileInItsFolder) {
    WriteFile(target, "x");
    EXPECT_EQ(FileSystem::MoveAside(target, "../../escape"), folder / "save.json.______escape-1");
}

TEST_F(PlatformFileSystem, MoveAsideOfAMissingFileFails) {
    EXPECT_EQ(FileSystem::MoveAside(target, "unreadable"), std::nullopt);
    EXPECT_EQ(log.Count("[FileSystem] MoveAside: " + target.string()), 1u);
    EXPECT_TRUE(Names(folder.Path()).empty());
}

} // namespace
} // namespace engine
