/*
 * Checks that a data folder has one holder at a time and that only an ordinary file serves as its
 * lock file. Acquire returns a state, a problem text and a lock object, and the folder stays held
 * for as long as that object lives.
 */
#include "engine/platform/DataFolderLock.h"

#include "PlatformTestSupport.h"

#include <sys/stat.h>

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;

TEST(PlatformDataFolderLock, OneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo) {
    test::TempFolder folder;
    DataFolderLock::Result first = DataFolderLock::Acquire(folder.Path());
    ASSERT_EQ(first.State, Outcome::Held) << first.Problem;
    // The second attempt comes from the same process, so the lock must also shut out other holders
    // within it.
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).State, Outcome::InUse);
    first.Lock.reset();
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).State, Outcome::Held);
    // The lock file stays behind after release, so its presence alone does not mean that the
    // folder is in use.
    EXPECT_EQ(test::Names(folder.Path()), std::vector<std::string>{DataFolderLock::FileName});
}

TEST(PlatformDataFolderLock, ALinkOrFifoInPlaceOfTheLockFileIsNotUsed) {
    test::TempFolder folder;
    test::WriteFile(folder / "elsewhere", "keep");
    std::filesystem::create_symlink(folder / "elsewhere", folder / DataFolderLock::FileName);
    DataFolderLock::Result linked = DataFolderLock::Acquire(folder.Path());
    EXPECT_EQ(linked.State, Outcome::Failed);
    EXPECT_NE(linked.Problem.find("link"), std::string::npos) << linked.Problem;

    // Removes the link itself and not the file it points to, which frees the name for the FIFO.
    std::filesystem::remove(folder / DataFolderLock::FileName);
    ASSERT_EQ(::mkfifo((folder / DataFolderLock::FileName).c_str(), 0600), 0);
    // Opening a FIFO can block until its other end is opened, so this call must also return
    // instead of hanging.
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).State, Outcome::Failed);
    EXPECT_EQ(test::ReadFile(folder / "elsewhere"), "keep");
}

} // namespace
} // namespace engine
