/*
 * Checks how the game behaves when its stored data cannot be written or read in full. The save
 * tests either make the disk refuse a write while the game runs or put a bad record in place
 * before launch, then look at the notice on screen, the files and the values in memory. The last
 * test does the same for remote values with an error in the middle. Anything the game reads at
 * start must be in the folder before Launch.
 */
#include "GameSession.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"
#include "foundation/SkillButtonID.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/UserDataFormat.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/popups/UINotifyPopup.h"

#include <string>

namespace scenario {
namespace {

// What the player is told about their saves in the running game, and what a
// remote value block with an error part-way leaves applied.
class SaveScenarioTest : public GameSession {
protected:
    // The fault switch is static and would stay on for later tests. The destructor also runs when
    // a failed ASSERT leaves the test early, so it is turned off here as well as in the test body.
    ~SaveScenarioTest() override { engine::FileSystem::SetFaultBeforeRenameForTests(false); }
    std::string RecordFile() const { return (folder / "usrobs.bin").string(); }
};

TEST_F(SaveScenarioTest, AFailedSaveIsToldOnScreenKeptInMemoryAndWrittenOnceTheDiskTakesIt) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();

    engine::FileSystem::SetFaultBeforeRenameForTests(true);
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.AddCoin(25);
    const int32_t coins = record.SecuredData.GetCoin();
    // True here does not mean that the record is on disk: the write fails afterwards, and the test
    // learns of it from the notice.
    ASSERT_TRUE(record.Save());
    ASSERT_TRUE(StepUntil([this] { return Open<UINotifyPopup>() != nullptr; }, 2)) << DescribeScreen();
    EXPECT_TRUE(Sees("Your progress could not be saved. The game keeps it and will try again.")) << DescribeScreen();
    StepSeconds(0.6);
    Shoot("save_failed_notice");
    EXPECT_NE(SavedRecord()->SecuredData.GetCoin(), coins);

    // The disk takes it again: the next retry writes what memory kept, and the player hears so.
    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    // Nothing calls Save again: the record on disk catches up through the game's own retry, for
    // which six seconds are allowed.
    ASSERT_TRUE(StepUntil([this, coins] { return SavedRecord()->SecuredData.GetCoin() == coins; }, 6));
    EXPECT_TRUE(StepUntil([this] { return Sees("Your progress is saved again."); }, 1)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_EQ(Open<UINotifyPopup>(), nullptr) << "the notice of the failure goes with it";
    Shoot("save_recovered_toast");
    EXPECT_TRUE(engine::SaveWriter::Shared().FailedPath().empty());
}

TEST_F(SaveScenarioTest, ADamagedSaveIsKeptAsideAndThePlayerIsToldOnTheHomeScreen) {
    TutorialAlreadySeen();
    TilvaroUserData earlier;
    earlier.SecuredData.JourneyLevel = 14;
    std::string bytes = UserDataFormat::Write(earlier);
    // Cuts the last 40 bytes, so the record breaks off near its end and the journey level can
    // still be read.
    bytes.resize(bytes.size() - 40);
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(RecordFile(), bytes));

    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return Open<UINotifyPopup>() != nullptr; }, 3)) << DescribeScreen();
    EXPECT_TRUE(Sees("Your saved progress was damaged. The game goes on with what it could read and keeps the old file as "
                     "usrobs.bin.damaged-1."))
        << DescribeScreen();
    Shoot("save_set_aside_notice");
    // The file set aside must hold the shortened bytes exactly as they were found, not a repaired
    // copy.
    EXPECT_EQ(engine::FileSystem::ReadAll(folder / "usrobs.bin.damaged-1"), bytes);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.JourneyLevel, 14) << "what could be read is kept";
}

TEST_F(SaveScenarioTest, TheNoticeOfASaveSetAsideReadsInSpanishToo) {
    TutorialAlreadySeen();
    // The language is stored before Launch so that the first screen is already in Spanish. The
    // test then waits for CONTINUAR itself.
    engine::Preferences::Instance().SetString(Corvend::LocalizationManager::CurrentLangKey, "ES");
    engine::Preferences::Instance().Save();
    // This is valid JSON but a list instead of a record, so nothing can be taken from it: the file
    // is named unreadable, not damaged, and the game begins anew.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(RecordFile(), "[1, 2, 3]"));
    Launch();
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("CONTINUAR") != nullptr && !AdShowing(); }, 12))
        << DescribeScreen();
    ASSERT_TRUE(TapLabel("CONTINUAR"));
    ASSERT_TRUE(StepUntil([this] { return Open<UINotifyPopup>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("No se pudo leer tu progreso, así que el juego empieza de nuevo. El archivo antiguo queda como "
                     "usrobs.bin.unreadable-1."))
        << DescribeScreen();
    Shoot("save_set_aside_notice_es");
}

// A remote block with an error part-way keeps what it applied before the error.
TEST_F(SaveScenarioTest, ARemoteBlockWithAnErrorPartWayKeepsWhatCameBeforeIt) {
    TutorialAlreadySeen();
    // Each block is JSON text inside a string and has its own error: the bare 7 between two
    // boosters, and "maybe" where combo_enabled needs a true or false.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(
        folder / "remote_config.json",
        R"({"BoosterConfig": "[{\"Id\":\"SHAKE\",\"DefaultValue\":3},7,{\"Id\":\"UNDO\",\"DefaultValue\":9}]",
            "JourneyScoreSystemConfig": "{\"base_score_row_col_clear\":50,\"combo_enabled\":\"maybe\",\"full_grid_clear_bonus\":9}"})"));
    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();

    const SecuredData& secured = TilvaroUserData::Instance().SecuredData;
    EXPECT_EQ(secured.GetBoosterAmount(SkillButtonID::SHAKE), 3) << "the element before the error applies";
    EXPECT_NE(secured.GetBoosterAmount(SkillButtonID::UNDO), 9) << "the element after it does not";
    const auto& score = Design::DesignData::Instance()->JourneyScoreSystemConfig;
    EXPECT_EQ(score.BaseScorePerLine, 50);
    // The error is at this field, so it and the bonus after it keep their values: the bonus stays
    // 1000 and does not become 9.
    EXPECT_TRUE(score.EnableCombo);
    EXPECT_EQ(score.FullGridClearScore, 1000);
}

} // namespace
} // namespace scenario
