/*
 * Checks how the player record is written to disk and read back, including crashes, damaged files
 * and files that hold no record. Many tests put chosen bytes at Current(), call Relaunch() to load
 * them as a new start would, and then compare the record, the logged lines and the files left in
 * the folder. A file that cannot be read in full is kept under another name, and the record goes
 * on with what was readable plus defaults. The last test covers running games, which pass through
 * an installable codec.
 */
#include "UserDataTestSupport.h"

#include "engine/platform/SaveWriter.h"
#include "engine/tasks/MainThread.h"
#include "foundation/SkillButtonID.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds a fully filled record to the player-record fixture, for the test that writes and reads
// every part.
class FoundationUserDataSave : public UserDataTest {
protected:
    // A record with every part set to something a new record does not have.
    static void FillEverything(TilvaroUserData& r) {
        r.UserId = "f3b6c9a0-1111-4222-8333-444455556666";
        r.CurrentLevel = 0;
        r.CurrentDifficultyIndex = 3;
        r.WinStreak = 4;
        r.LoseStreak = 1;
        r.CurrentBgID = "Background3";
        // Date texts and the tracking dates below are far beyond 32 bits, so a narrowed number
        // would show.
        r.DailyPuzzleData = DailyPuzzleData{"639029088000000000", true, 17, SkillButtonID::SHAKE};
        r.ChallengeScoreModeData.Tasks.resize(2);
        r.SecuredData.HasBoughtNoAds = true;
        r.SecuredData.NoAdsLimitedTimeData.ExpiredDate = "639030000000000000";
        r.SecuredData.JourneyLevel = 42;
        r.SecuredData.SkipAdTickets = 6;
        // A stock of 0 is a real entry and must not be dropped on the way.
        r.SecuredData.Boosters = {{SkillButtonID::BREAK, 3}, {SkillButtonID::UNDO, 0}};
        r.SecuredData.Coin = 1250;
        r.SecuredData.RestorableItems = {{Design::ItemId::Heart, 2, "639029000000000000", {}}};
        // The receipt holds a non-ASCII letter, so the text encoding is exercised too.
        r.SubscriptionData.ActiveSubscriptions = {{"vip", "1", "2", "3", "receipt-ü", true, 4}};
        r.ScoreMultiplier.LifeTimeMultiplier = 1.2f;
        r.ScoreMultiplier.SubscriptionMultiplierData = {{"vip", 2.f}};
        // The same coupon is owned twice; both entries have to survive.
        r.Coupons = {{"discount_40_percent", Design::PlaceId::Shop}, {"discount_40_percent", Design::PlaceId::Shop}};
        r.TrackingData.ShopItemBoughtTimesData = {{"no_ads", 1, true}, {"hammer", 3, false}};
        r.TrackingData.SubscriptionBoughtTimesData = {{"vip", 2}};
        r.TrackingData.OthersIapBoughtTimesData = {{"event_pack", 1}};
        r.TrackingData.FirstOpenDate = 639000000000000000;
        r.TrackingData.LastOpenDate = 639029088000000000;
        r.TrackingData.CouponsShowed = {{"discount_40_percent_day_3", "discount_40_percent", 2}};
        r.TrackingData.CouponsClaimed = {{"discount_40_percent", 1}};
        r.TrackingData.StarterPack = {"1", "2", ""};
        r.TrackingData.PlaytimesData = {{GameMode::Mode9x9Normal, 12}, {GameMode::DailyPuzzle, 2}};
        r.AlmediaData.HasClaimedReward = true;
        r.AffiliateLinkRewardClaimedData = {true, false};
        r.MistplayData.HasClaimedReward = true;
        r.PemrakExternalOffers.HasClaimedAnyReward = true;
        GameplayProgress classic;
        classic.GameMode = GameMode::Mode9x9Normal;
        classic.StoredProgressData = Json::parse(R"({"gridData":["Block-Block3-0-0,Empty--0-0"],"score":120})");
        r.GameplayProgressData = {classic};
        r.InGameEventsData.InGameEvents.resize(1);
        r.KinoaInAppMessageDataCache.InboxMessageEligibilityDebt = {{"uuid-1", 2}};
    }
};

TEST_F(FoundationUserDataSave, EveryFieldSurvivesInFieldOrder) {
    TilvaroUserData record;
    FillEverything(record);
    const std::string bytes = UserDataFormat::Write(record);
    UserDataFormat::ReadResult read = UserDataFormat::Read(bytes);
    ASSERT_TRUE(read.Record);
    EXPECT_FALSE(read.Damaged) << read.Problem;
    // Comparing the bytes of a second write covers all written fields without naming them. It
    // cannot notice a field that is never written, which is why the keys are listed below.
    EXPECT_EQ(UserDataFormat::Write(*read.Record), bytes);
    EXPECT_EQ(read.Record->ScoreMultiplier.LifeTimeMultiplier, 1.2f);
    // Widened to double, 1.2f would print as 1.2000000476837158; the file is to hold the short
    // form, and reading that must give the same float.
    EXPECT_THAT(bytes, HasSubstr("\"LifeTimeMultiplier\":1.2,"));
    EXPECT_THAT(bytes, HasSubstr("\"Id\":\"BREAK\""));
    EXPECT_THAT(bytes, HasSubstr("\"Mode\":\"Mode9x9Normal\""));

    std::vector<std::string> keys;
    // Json is the ordered kind, which keeps members as they stand in the file; the plain kind
    // sorts them and would make the order check worthless. The parsed file has a name because
    // items() refers into it while the loop runs.
    const Json file = Json::parse(bytes);
    for (const auto& [key, value] : file["Record"].items()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("UserId", "CurrentLevel", "CurrentDifficultyIndex", "WinStreak", "LoseStreak",
                                  "CurrentBgID", "DailyPuzzleData", "ChallengeScoreModeData", "SecuredData",
                                  "SubscriptionData", "ScoreMultiplier", "Coupons", "TrackingData", "AlmediaData",
                                  "AffiliateLinkRewardClaimedData", "MistplayData", "PemrakExternalOffers",
                                  "GameplayProgressData", "InGameEventsData", "KinoaInAppMessageDataCache"));
}

TEST_F(FoundationUserDataSave, CrashBetweenWritingAndRenamingKeepsThePreviousFile) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.Coin = 5;
    ASSERT_TRUE(record.Save());
    // The bytes holding Coin 5, against which the file is compared after the failed save.
    const std::string before = ReadFile(Current());

    record.SecuredData.Coin = 9;
    // The save now fails after the new content is written but before it takes the place of the old
    // file.
    engine::FileSystem::SetFaultBeforeRenameForTests(true);
    engine::LogCapture log;
    // Optional, so that a callback that never came differs from one that reported false.
    std::optional<bool> written;
    record.Save([&written](bool ok) { written = ok; });
    // The callback is delivered through the main thread's queue, so nothing is heard until the
    // queue is drained.
    engine::MainThread::Drain();
    EXPECT_EQ(written, false) << "the caller hears that this state did not reach the disk";
    EXPECT_EQ(log.Count("Save file failed"), 1u);
    EXPECT_EQ(ReadFile(Current()), before);
    // No half-written file may stay behind in the folder.
    EXPECT_THAT(Names(), ElementsAre("prefs.json", "usrobs.bin"));
    EXPECT_EQ(record.SecuredData.Coin, 9); // memory keeps the change for the next try

    // The switch is global to the file system class and would make the later saves fail too.
    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    EXPECT_TRUE(record.Save());
    EXPECT_EQ(Relaunch().SecuredData.Coin, 9);
}

// The frame only turns the record into bytes; the writer thread writes them,
// and the caller hears once, on the main thread, when they are on disk.
TEST_F(FoundationUserDataSave, ABackgroundSaveIsToldOnceOnTheMainThreadAfterItReachedTheDisk) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Background);
    record.SecuredData.Coin = 12;
    // A list rather than a flag, so a save reported twice would be noticed.
    std::vector<bool> told;
    record.Save([&told](bool ok) { told.push_back(ok); });
    // Changed while the first save may still be waiting: each save holds the state at the time of
    // its call, and the later one must end up on disk.
    record.SecuredData.Coin = 13;
    record.Save([&told](bool ok) { told.push_back(ok); });
    // Even if the writer is already done, the callbacks wait for the main thread to drain its
    // queue.
    EXPECT_TRUE(told.empty());
    // A read in this process waits for what was handed over.
    EXPECT_EQ(ReadRecordJson(Current())["SecuredData"]["Coin"], 13);
    // Shutdown comes before Drain so that both results are queued by the time the queue is run.
    // Both callbacks refer to a local list and must have run before the test ends.
    engine::SaveWriter::Shared().Shutdown();
    engine::MainThread::Drain();
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}

TEST_F(FoundationUserDataSave, CountsBelowTheirRangeAreSetToTheLowestValidValueWithOneLine) {
    nlohmann::ordered_json json = NewRecordJson();
    json["SecuredData"]["SkipAdTickets"] = -4;
    json["SecuredData"]["JourneyLevel"] = 0;
    // The lowest 32-bit value: it still fits the field's type, so it is clamped like the other
    // counts instead of being refused, and negating it would overflow.
    json["SecuredData"]["Coin"] = -2147483648;
    // In this JSON library a braced list of pairs that start with a text becomes an object, and a
    // list of such objects becomes an array, so the nesting of the braces matters.
    json["SecuredData"]["Boosters"] = {{{"Id", "UNDO"}, {"Amount", -3}}, {{"Id", "REROLL"}, {"Amount", 2}}};
    json["WinStreak"] = -1;
    json["TrackingData"]["PlaytimesData"] = {{{"Mode", "Mode9x9Normal"}, {"Times", -7}}};
    WriteFile(Current(), SaveText(json));
    engine::LogCapture log;
    TilvaroUserData& record = Relaunch();
    EXPECT_EQ(record.SecuredData.SkipAdTickets, 0);
    // Journey levels start at 1, unlike the other counts here, whose lowest value is 0.
    EXPECT_EQ(record.SecuredData.JourneyLevel, 1);
    EXPECT_EQ(record.SecuredData.Coin, 0);
    EXPECT_EQ(record.SecuredData.GetBoosterAmount(SkillButtonID::UNDO), 0);
    EXPECT_EQ(record.SecuredData.GetBoosterAmount(SkillButtonID::REROLL), 2);
    EXPECT_EQ(record.WinStreak, 0);
    EXPECT_EQ(record.TrackingData.GetPlaytimes(GameMode::Mode9x9Normal), 0);
    // Six values were corrected, but they share one logged line.
    EXPECT_EQ(log.Count("counts below their range"), 1u);
    EXPECT_TRUE(log.Contains("SecuredData.Boosters[UNDO].Amount -3 -> 0"));
    EXPECT_TRUE(log.Contains("SecuredData.JourneyLevel 0 -> 1"));
    EXPECT_FALSE(std::filesystem::exists(folder / "usrobs.bin.damaged-1")) << "a clamped count is no damage";
}

TEST_F(FoundationUserDataSave, ASaveSetAsideAtLoadIsToldToThePlayer) {
    std::vector<std::pair<std::string, bool>> told;
    // The second value tells the player's side whether part of the save was recovered: false for a
    // file with no record in it, true for one that was cut.
    UserDataHelper::OnSaveSetAside = [&told](const std::filesystem::path& aside, bool partlyRead) {
        told.emplace_back(aside.filename().string(), partlyRead);
    };
    WriteFile(Current(), "[1, 2, 3]");
    Relaunch();
    std::string cut = SaveText(NewRecordJson());
    // Half of a valid save still has its header and the first fields, so it counts as damaged
    // rather than unreadable.
    cut.resize(cut.size() / 2);
    WriteFile(Current(), cut);
    Relaunch();
    // The callback refers to the local list, so it is removed before that list goes away.
    UserDataHelper::OnSaveSetAside = nullptr;
    EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{"usrobs.bin.unreadable-1", false}, {"usrobs.bin.damaged-1", true}}));
}

TEST_F(FoundationUserDataSave, FilesThatAreNoRecordAreKeptAsideAndANewRecordIsUsed) {
    // Covers foreign data, an empty file, valid JSON of the wrong shape, another format name, a
    // missing header, a missing record, a cut header and extreme nesting. The first text is given
    // its length, 16, because it contains zero bytes, at which a plain C string would end.
    const std::string cases[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "",
        "[1, 2, 3]",
        R"({"Format": "tilvaro.prefs", "Version": 1, "Record": {}})",
        R"({"UserId": "bare record without a header"})",
        R"({"Format": "tilvaro.userdata", "Version": 1})",
        R"({"Format": "tilvaro.userdata", "Vers)",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& bytes : cases) {
        // Shortened, as the nested case alone is 200,000 characters long.
        SCOPED_TRACE(bytes.substr(0, 60));
        // An empty folder for each case, so the file set aside is number 1 every time.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteFile(Current(), bytes);
        engine::LogCapture log;
        TilvaroUserData& record = Relaunch();
        EXPECT_EQ(record.SecuredData.JourneyLevel, 1);
        // 36 characters is the length of a UUID in text form: the new record has an id of its own.
        EXPECT_EQ(record.UserId.size(), 36u);
        EXPECT_EQ(log.Count("Load file failed: usrobs.bin"), 1u);
        // Together with the count above, this rules out a second line about the same file, such as
        // one calling it damaged.
        EXPECT_EQ(log.Count("usrobs.bin"), 1u);
        EXPECT_EQ(ReadFile(folder / "usrobs.bin.unreadable-1"), bytes);
        // The next save goes to a new file, not over the unreadable one.
        ASSERT_TRUE(record.Save());
        EXPECT_EQ(ReadRecordJson(Current())["UserId"], record.UserId);
        // The save must leave the file kept aside as it was.
        EXPECT_EQ(ReadFile(folder / "usrobs.bin.unreadable-1"), bytes);
    }
}

TEST_F(FoundationUserDataSave, DamagedFilesLoadWhatTheyCanAndRepairTheRest) {
    struct Case {
        const char* Name;
        // A function, so the bytes are built when the case runs, after the folder has been
        // cleared.
        std::function<std::string()> Bytes;
        std::function<void(const TilvaroUserData&)> Check;
    };
    // Values that differ from a new record's, so a check can tell what was read from what was
    // filled in by default. A new record has 4 boosters, this one a single entry.
    auto base = [] {
        Json r = NewRecordJson();
        r["UserId"] = "kept-player";
        r["WinStreak"] = 3;
        r["SecuredData"]["Coin"] = 12345;
        r["SecuredData"]["Boosters"] = Json::parse(R"([{"Id":"UNDO","Amount":2}])");
        return r;
    };
    const Case cases[] = {
        {"cut in the middle",
         [&] {
             const std::string text = SaveText(base());
             // Cuts inside the key, after "Cou. Fields are written in a fixed order, so UserId and
             // SecuredData stand complete before the cut and Coupons is lost.
             return text.substr(0, text.find("\"Coupons\"") + 4);
         },
         [](const TilvaroUserData& d) {
             EXPECT_EQ(d.UserId, "kept-player");
             EXPECT_EQ(d.SecuredData.Coin, 12345);
             EXPECT_TRUE(d.Coupons.empty());
         }},
        {"cut inside a number",
         [&] {
             const std::string text = SaveText(base());
             // Leaves "12" as the last characters, which would pass for a complete number if the
             // end of the text were not taken into account.
             return text.substr(0, text.find("12345") + 2);
         },
         [](const TilvaroUserData& d) {
             EXPECT_EQ(d.WinStreak, 3);
             EXPECT_EQ(d.SecuredData.Coin, 0); // "12" is not taken for 12345
             // One entry is the list from the file; a list filled in by the repair would have 4.
             EXPECT_EQ(d.SecuredData.Boosters.size(), 1u);
             // Not reached by the cut: filled by the repair.
             ASSERT_EQ(d.SecuredData.RestorableItems.size(), 1u);
             // Hearts that were never reached come back at the full amount of a new record.
             EXPECT_EQ(d.SecuredData.RestorableItems[0].Amount, 5);
             EXPECT_EQ(d.ScoreMultiplier.LifeTimeMultiplier, 1.f);
         }},
        {"wrong field types",
         [&] {
             Json r = base();
             r["WinStreak"] = "three";
             r["LoseStreak"] = 1.5;
             r["SecuredData"]["Coin"] = "lots";
             r["SecuredData"]["SkipAdTickets"] = true;
             r["SecuredData"]["Boosters"] = 5;
             // The two coupons fail in different ways: a CouponId of the wrong type is read as
             // empty and the entry stays, while an unknown place drops the entry.
             r["Coupons"] = Json::parse(R"([{"CouponId": 3, "PlaceApply": "Shop"}, {"CouponId": "c", "PlaceApply": "Moon"}])");
             r["TrackingData"]["PlaytimesData"] = Json::parse(R"([{"Mode": "Mode9x9Normal", "Times": 4}, {"Mode": 9, "Times": 1}])");
             r["ScoreMultiplier"] = "x2";
             return SaveText(r);
         },
         [](const TilvaroUserData& d) {
             EXPECT_EQ(d.UserId, "kept-player");
             EXPECT_EQ(d.WinStreak, 0);
             EXPECT_EQ(d.SecuredData.Coin, 0);
             // A number in place of the list counts as no list, so the starting boosters are
             // filled in.
             EXPECT_EQ(d.SecuredData.Boosters.size(), 4u);
             ASSERT_EQ(d.Coupons.size(), 1u); // the entry with an unknown place is left out
             EXPECT_EQ(d.Coupons[0].CouponId, "");
             ASSERT_EQ(d.TrackingData.PlaytimesData.size(), 1u);
             EXPECT_EQ(d.TrackingData.PlaytimesData[0].Times, 4);
             EXPECT_EQ(d.ScoreMultiplier.LifeTimeMultiplier, 1.f);
         }},
        {"written by a newer version",
         [&] {
             Json r = base();
             r["SomethingNew"] = Json::parse(R"({"a": [1, 2]})");
             // The version number is what makes this file count as damaged: unknown members alone
             // are ignored quietly, as a later test shows. The fields that are known still load.
             return SaveText(r, UserDataFormat::CurrentVersion + 1);
         },
         [](const TilvaroUserData& d) { EXPECT_EQ(d.SecuredData.Coin, 12345); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string bytes = c.Bytes();
        WriteFile(Current(), bytes);
        engine::LogCapture log;
        const TilvaroUserData& record = Relaunch();
        c.Check(record);
        EXPECT_EQ(log.Count("usrobs.bin is damaged"), 1u);
        // No other line may appear either, however many fields had to be repaired.
        EXPECT_EQ(log.Lines().size(), 1u);
        // The file is kept byte for byte, so nothing lost in the repair is lost for good.
        EXPECT_EQ(ReadFile(folder / "usrobs.bin.damaged-1"), bytes);

        // The repaired record replaced the damaged file and loads cleanly.
        engine::LogCapture again;
        // A second load without writing anything in between: it can stay silent only if the first
        // one already stored the repaired record.
        Relaunch();
        EXPECT_TRUE(again.Lines().empty());
    }
}

TEST_F(FoundationUserDataSave, UnknownMembersAreIgnoredQuietly) {
    // Unknown members are placed at three depths: in the record, in one of its parts and in an
    // element of a list.
    Json r = NewRecordJson();
    r["SecuredData"]["Gems"] = 400;
    r["FutureFeature"] = Json::parse(R"({"on": true})");
    r["SecuredData"]["Boosters"] = Json::parse(R"([{"Id":"REROLL","Amount":2,"Glow":"gold"}])");
    WriteFile(Current(), SaveText(r));
    engine::LogCapture log;
    // Loads through Instance() instead of Relaunch(), so the file has to be in place before this
    // call.
    const TilvaroUserData& record = TilvaroUserData::Instance();
    ASSERT_EQ(record.SecuredData.Boosters.size(), 1u);
    EXPECT_EQ(record.SecuredData.Boosters[0].Amount, 2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "usrobs.bin.damaged-1"));
}

TEST_F(FoundationUserDataSave, RunningGamesAreHeldAsThePlayObjectOnceItsCodecIsThere) {
    // Without play's codec a saved run is carried through load and save untouched.
    {
        TilvaroUserData& record = TilvaroUserData::Instance();
        GameplayProgress journey;
        journey.GameMode = GameMode::Mode9X9LevelBase;
        // The member "extra" is unknown to the codec installed below; finding it after a relaunch
        // shows that the stored JSON itself was carried along.
        journey.StoredProgressData = Json::parse(R"({"gridData":["Star-Star-0-0"],"score":7,"extra":{"deep":[1]}})");
        record.GameplayProgressData = {journey};
        ASSERT_TRUE(record.Save());
    }
    EXPECT_EQ(Relaunch().GameplayProgressData.at(0).StoredProgressData["extra"]["deep"][0], 1);

    // The first function turns a running game into JSON, the second reads it back and returns null
    // for JSON without a score. It is installed before the next load, which then finds the entry
    // saved above.
    ProgressDataCodec::Install(
        [](const ProgressData& data) {
            return Json{{"gridData", data.gridData}, {"score", data.score}};
        },
        [](const Json& stored) -> std::shared_ptr<ProgressData> {
            if (!stored.is_object() || !stored.contains("score")) return nullptr;
            auto data = std::make_shared<ProgressData>();
            // A missing grid gives an empty list, whereas the score was already required above.
            data->gridData = stored.value("gridData", std::vector<std::string>{});
            data->score = stored["score"].get<int>();
            return data;
        });
    TilvaroUserData& record = Relaunch();
    GameplayProgress& entry = record.GameplayProgressData.at(0);
    std::shared_ptr<ProgressData> live = entry.ResolveProgressData();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->score, 7);
    EXPECT_EQ(live->gridData, std::vector<std::string>{"Star-Star-0-0"});

    // The record holds the very object: a later save writes its current state.
    live->score = 99;
    // The test changes just the object it was handed and never stores it back, so the 99 can reach
    // the file only if the record shares that object.
    ASSERT_TRUE(record.Save());
    EXPECT_EQ(ReadRecordJson(Current())["GameplayProgressData"][0]["ProgressData"]["score"], 99);

    // A writer that throws costs that run, not the save of everything else.
    ProgressDataCodec::Install([](const ProgressData&) -> Json { throw std::runtime_error("bad board"); },
                               [](const Json&) { return std::make_shared<ProgressData>(); });
    record.SecuredData.Coin = 31;
    engine::LogCapture log;
    // The save still reports success and the new Coin value reaches the file; the failure shows up
    // only in the log, with the game mode and the reason.
    EXPECT_TRUE(record.Save());
    EXPECT_TRUE(log.Contains("the running game of Mode9X9LevelBase could not be written: bad board"));
    EXPECT_EQ(ReadRecordJson(Current())["SecuredData"]["Coin"], 31);
}

} // namespace
