/*
 * Exercises how TilvaroUserData moves a player's save from usr.bin to usrobs.bin. Each test lays
 * out files in the fixture's fresh folder first, because the first call of
 * TilvaroUserData::Instance() does the loading. It then checks the record in memory, the files
 * left behind and the TakeoverDoneKey flag as stored on disk. The new file has to land before the
 * older one is deleted and the flag becomes 1, so a failed write leaves usr.bin for another
 * launch.
 */
#include "UserDataTestSupport.h"

#include "engine/tasks/MainThread.h"

#include <gmock/gmock.h>

namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FoundationUserDataTakeover : public UserDataTest {
protected:
    // Starts from a complete new-player record and changes just the id and the coins, so either
    // value in the loaded record shows that it came from this file.
    std::string OlderSave(int coin) {
        Json record = NewRecordJson();
        record["UserId"] = "older-player";
        record["SecuredData"]["Coin"] = coin;
        return SaveText(record);
    }
};

TEST_F(FoundationUserDataTakeover, OlderSaveIsTakenOverOnceAndDeletedAfterTheNewFileIsWritten) {
    WriteFile(Older(), OlderSave(77));
    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_EQ(record.UserId, "older-player");
    EXPECT_EQ(record.SecuredData.Coin, 77);
    EXPECT_EQ(ReadRecordJson(Current())["SecuredData"]["Coin"], 77);
    EXPECT_FALSE(std::filesystem::exists(Older()));
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 1);

    // Once done, a stray older file is never read again.
    WriteFile(Older(), OlderSave(5));
    // 80 differs from both the 77 taken over and the 5 in the stray file, so the relaunch shows
    // which source was read.
    record.SecuredData.Coin = 80;
    record.Save();
    EXPECT_EQ(Relaunch().SecuredData.Coin, 80);
}

TEST_F(FoundationUserDataTakeover, CrashBeforeTheRenameKeepsTheOlderSaveForTheNextLaunch) {
    WriteFile(Older(), OlderSave(77));
    // Has to be set before Instance(), whose load already tries to write the new file.
    engine::FileSystem::SetFaultBeforeRenameForTests(true);
    engine::LogCapture log;
    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_EQ(record.SecuredData.Coin, 77); // playable this run from memory
    EXPECT_TRUE(log.Contains("Save file failed"));
    EXPECT_TRUE(std::filesystem::exists(Older()));
    EXPECT_FALSE(std::filesystem::exists(Current()));
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 0);
    EXPECT_THAT(Names(), ElementsAre("usr.bin")); // no temporary file left behind

    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    // The flag still reads 0 and usr.bin is still there, so this launch repeats the whole
    // takeover.
    TilvaroUserData& next = Relaunch();
    EXPECT_EQ(next.SecuredData.Coin, 77);
    EXPECT_FALSE(std::filesystem::exists(Older()));
    EXPECT_EQ(ReadRecordJson(Current())["SecuredData"]["Coin"], 77);
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 1);
}

TEST_F(FoundationUserDataTakeover, TakeoverFinishesWithTheFirstSaveThatLands) {
    WriteFile(Older(), OlderSave(77));
    engine::FileSystem::SetFaultBeforeRenameForTests(true);
    TilvaroUserData& record = TilvaroUserData::Instance();
    // Lifted only after Instance(), so that the takeover's own write meets the fault and the 77
    // coins live in memory alone until the save below.
    engine::FileSystem::SetFaultBeforeRenameForTests(false);

    // The player goes on; their next save completes the takeover, so a later
    // launch cannot bring the older file back over this progress.
    record.SecuredData.Coin = 90;
    ASSERT_TRUE(record.Save());
    // Finished when the save's outcome reaches the main thread.
    engine::MainThread::Drain();
    EXPECT_FALSE(std::filesystem::exists(Older()));
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 1);
    EXPECT_EQ(Relaunch().SecuredData.Coin, 90);
}

TEST_F(FoundationUserDataTakeover, UnreadableOlderSaveIsKeptAsideAndReported) {
    // The bytes open with a PNG signature and hold no field to recover: the player starts with 0
    // coins, and the file keeps its bytes under a new name.
    WriteFile(Older(), "\x89PNG\r\n\x1a\n not a record");
    engine::LogCapture log;
    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_EQ(record.SecuredData.Coin, 0);
    EXPECT_EQ(log.Count("Load file failed: usr.bin"), 1u);
    EXPECT_THAT(Names(), ElementsAre("prefs.json", "usr.bin.unreadable-1", "usrobs.bin"));
    EXPECT_EQ(ReadFile(folder / "usr.bin.unreadable-1"), "\x89PNG\r\n\x1a\n not a record");
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 1);
}

TEST_F(FoundationUserDataTakeover, DamagedOlderSaveGivesWhatItHoldsAndIsKeptAside) {
    const std::string text = OlderSave(77);
    // Cuts the JSON just before this key, so it never closes. UserId and SecuredData stand earlier
    // in the text and can still be recovered.
    const std::string cut = text.substr(0, text.find("\"SubscriptionData\""));
    WriteFile(Older(), cut);
    engine::LogCapture log;
    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_EQ(record.UserId, "older-player");
    EXPECT_EQ(record.SecuredData.Coin, 77);
    EXPECT_EQ(log.Count("usr.bin is damaged"), 1u);
    EXPECT_THAT(Names(), ElementsAre("prefs.json", "usr.bin.damaged-1", "usrobs.bin"));
    EXPECT_EQ(ReadFile(folder / "usr.bin.damaged-1"), cut);
}

TEST_F(FoundationUserDataTakeover, ACurrentSaveWinsOverTheOlderOneAndNothingIsOverwritten) {
    // As after lost preferences: the flag reads 0 though this version has saved already.
    Json current = NewRecordJson();
    current["UserId"] = "current-player";
    current["SecuredData"]["Coin"] = 300;
    WriteFile(Current(), SaveText(current));
    WriteFile(Older(), OlderSave(77));

    TilvaroUserData& record = TilvaroUserData::Instance();
    EXPECT_EQ(record.UserId, "current-player");
    EXPECT_EQ(record.SecuredData.Coin, 300);
    // The losing save is moved aside byte for byte, so its 77 coins are not lost.
    EXPECT_EQ(ReadFile(folder / "usr.bin.superseded-1"), OlderSave(77));
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 1);
}

TEST_F(FoundationUserDataTakeover, WithoutAnOlderSaveTheCurrentOneIsRead) {
    Json record = NewRecordJson();
    record["UserId"] = "current-player";
    WriteFile(Current(), SaveText(record));
    EXPECT_EQ(TilvaroUserData::Instance().UserId, "current-player");
    // The flag is set even with nothing to take over, so a usr.bin that turns up later is left
    // unread.
    EXPECT_EQ(StoredPrefs().GetInt(TilvaroUserData::TakeoverDoneKey), 1);
}

} // namespace
