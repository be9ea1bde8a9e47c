#include "engine/platform/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace resilience {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t EndedProcess() {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

// A game killed while it wrote the new bytes of a file leaves them in a
// temporary file beside it. The next replacement of that file clears what
// ended processes left, and only that.
TEST(UnfinishedWriteTest, TheNextReplacementClearsWhatEndedWritersLeft) {
    testing_support::TempFolder folder;
    const pid_t ended = EndedProcess();
    ASSERT_GT(ended, 0);
    const auto temporary = [&](const std::string& target, long pid) {
        return folder / ("." + target + ".tmp-" + std::to_string(pid) + "-0");
    };
    struct Case {
        fs::path Path;
        bool Kept;
        const char* Why;
    };
    const std::vector<Case> cases{
        {temporary("usrobs.bin", ended), false, "of an ended process"},
        {temporary("usrobs.bin", ::getppid()), true, "of a running process"},
        {temporary("prefs.json", ended), true, "of another file"},
        {folder / ".usrobs.bin.tmp-x-0", true, "not a temporary name of ours"},
    };
    for (const Case& c : cases) std::ofstream(c.Path) << "half a record";

    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "usrobs.bin", "the record"));
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.Path), c.Kept) << c.Why;
    EXPECT_EQ(engine::FileSystem::ReadAll(folder / "usrobs.bin").value_or(""), "the record");
}

} // namespace
} // namespace resilience
