/*
 * Checks where the data folder lies by default, how it is overridden and that it is created when
 * needed. The choice is kept for the whole process, so Reset clears it after each test. Tests
 * steer the default through environment variables, which guards put back at the end of their
 * scope.
 */
#include "engine/platform/DataFolder.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::EnvGuard;

class PlatformDataFolder : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::Reset(); }
    test::TempFolder folder;
    LogCapture log;
};

TEST_F(PlatformDataFolder, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* Name;
        // nullopt unsets the variable for the case, which is not the same as setting it to an
        // empty value.
        std::optional<std::string> DataHome;
        std::filesystem::path Expected;
    };
    const Case cases[] = {
        {"xdg set", "/data/home", "/data/home/tilvaro"},
        {"xdg unset", std::nullopt, "/home/player/.local/share/tilvaro"},
        {"xdg empty", "", "/home/player/.local/share/tilvaro"},
        {"xdg relative is ignored", "relative/data", "/home/player/.local/share/tilvaro"},
    };
    // HOME stays fixed for the whole table, while the guard inside the loop sets and restores
    // XDG_DATA_HOME on every pass.
    EnvGuard home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EnvGuard dataHome("XDG_DATA_HOME", c.DataHome);
        EXPECT_EQ(DataFolder::DefaultPath(), c.Expected);
    }
}

TEST_F(PlatformDataFolder, DefaultIsCreatedOnFirstUse) {
    EnvGuard dataHome("XDG_DATA_HOME", folder.Path().string());
    // Makes the next Path call work out the folder again, now from the variable set above.
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), folder / "tilvaro");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "tilvaro"));
}

TEST_F(PlatformDataFolder, OverrideIsCreatedWithParentsAndHoldsFiles) {
    const std::filesystem::path chosen = folder / "a" / "b" / "data";
    // Neither a nor b exists yet, so the missing parents have to be created along with the folder.
    DataFolder::Set(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(DataFolder::File("prefs.json"), chosen / "prefs.json");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformDataFolder, FailedCreationIsLoggedWithThePath) {
    // A regular file cannot contain anything, so creating a folder below it fails whatever rights
    // the test runs with.
    test::WriteFile(folder / "blocker", "a file where a folder should go");
    const std::filesystem::path chosen = folder / "blocker" / "data";
    // Set tries to create the folder at once: the error is logged without any call to Path.
    DataFolder::Set(chosen);
    EXPECT_EQ(log.Count("[DataFolder] Create: cannot create " + chosen.string()), 1u);
    EXPECT_EQ(log.Lines().at(0).Level, LogLevel::Error);
}

} // namespace
} // namespace engine
