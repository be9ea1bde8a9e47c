/*
 * Checks how asset names are resolved below a root folder and how that root is chosen. The fixture
 * builds a small asset tree in a temporary folder, sets it as the root and captures the log, so
 * tests can compare both the returned values and the reports. The root is shared by the whole
 * process and is therefore cleared after each test.
 */
#include "engine/platform/Assets.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::EnvGuard;
using test::WriteFile;

class PlatformAssets : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(root / "settings" / "AppSettings.json", "{\"Volume\": 1}\n");
        // The length 7 counts three control bytes and the four letters of font. Without it the
        // string would end at the leading zero byte and the file would be empty.
        WriteFile(root / "fonts" / "x.ttf", std::string("\0\1\2font", 7));
        // Something just outside the root, so an escape would really find a file.
        WriteFile(folder / "secret.txt", "outside");
        Assets::SetRoot(root);
    }
    // An empty path drops the override, so a later test does not inherit a root whose folder has
    // been deleted.
    void TearDown() override { Assets::SetRoot({}); }

    test::TempFolder folder;
    // Built from folder, so it must be declared after it. Lying one level down leaves room for a
    // file that is outside the root but inside the temporary folder.
    std::filesystem::path root = folder / "assets";
    LogCapture log;
};

TEST_F(PlatformAssets, FindsAssetsByRelativeName) {
    EXPECT_EQ(Assets::ReadText("settings/AppSettings.json"), "{\"Volume\": 1}\n");
    EXPECT_EQ(Assets::ReadText("fonts/x.ttf"), std::string("\0\1\2font", 7));
    EXPECT_TRUE(Assets::Exists("settings/AppSettings.json"));
    EXPECT_EQ(Assets::PathOf("settings/AppSettings.json"), root / "settings" / "AppSettings.json");
    // Successful lookups stay silent, whichever of the calls above made them.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformAssets, MissingAssetIsLoggedNotFatal) {
    EXPECT_EQ(Assets::ReadText("settings/Nope.json"), std::nullopt);
    EXPECT_EQ(log.Count("[Assets] ReadText: missing asset settings/Nope.json"), 1u);
    EXPECT_EQ(log.Lines().at(0).Level, LogLevel::Error);
    EXPECT_FALSE(Assets::Exists("settings/Nope.json"));
}

TEST_F(PlatformAssets, AFolderIsNotAnAsset) {
    EXPECT_FALSE(Assets::Exists("settings"));
    EXPECT_EQ(Assets::ReadText("settings"), std::nullopt);
    // A folder is there but cannot be read, so it gets a different message from the one for a
    // missing asset.
    EXPECT_EQ(log.Count("[Assets] ReadText: cannot read asset settings"), 1u);
}

TEST_F(PlatformAssets, NamesThatLeaveTheRootAreRefused) {
    // The second name goes into settings, back to the root and then out of it, ending at the
    // secret file. The third is an absolute path. The fourth would end at a real asset inside the
    // root and is refused all the same, so a name with a parent step is not accepted for where it
    // leads.
    const std::string names[] = {
        "../secret.txt",
        "settings/../../secret.txt",
        (folder / "secret.txt").string(),
        "settings/../settings/AppSettings.json",
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_EQ(Assets::ReadText(name), std::nullopt);
        EXPECT_FALSE(Assets::Exists(name));
        EXPECT_EQ(Assets::PathOf(name), std::filesystem::path());
        EXPECT_EQ(log.Count("[Assets] ReadText: refused asset name"), 1u);
        // ReadText, Exists and PathOf each report the refusal once, which makes three lines, one
        // of them with the ReadText prefix.
        EXPECT_EQ(log.Count("refused asset name"), 3u);
    }
}

TEST_F(PlatformAssets, RootOverrideComesBeforeTheEnvironment) {
    test::TempFolder other;
    EnvGuard env("TILVARO_ASSETS", other.Path().string());
    EXPECT_EQ(Assets::Root(), root);
    // With the override gone, the environment variable set above decides.
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), other.Path());
}

TEST_F(PlatformAssets, RootsThatAreNotFoldersAreSkipped) {
    EnvGuard env("TILVARO_ASSETS", (folder / "no-such-folder").string());
    Assets::SetRoot(folder / "also-missing");
    // On Linux this link names the running test program, so the path is an assets folder next to
    // it. If there is no such folder, the one in the source tree is expected.
    const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    const std::filesystem::path expected =
        std::filesystem::is_directory(beside) ? beside : std::filesystem::path(TILVARO_SOURCE_DIR) / "assets";
    EXPECT_EQ(Assets::Root(), expected);
    // One line for the override and one for the environment variable. The count stays two even
    // when the folder beside the program is absent, so that step is not reported.
    EXPECT_EQ(log.Count("is not a folder"), 2u);
}

} // namespace
} // namespace engine
