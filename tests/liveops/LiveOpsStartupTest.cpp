/*
 * Drives the LiveOps start-up from the first SDK call to the settings download and checks the
 * order of its steps, where the player id comes from, how the state is filled and which failures
 * it survives. Tests prepare the record, the preferences and the scripted answers before they call
 * StartUp, because the sequence reads them as it runs. A failure reported by the SDK lets the
 * sequence go on, while an exception thrown in a step fails the task. The last tests cover what
 * follows a finished start-up: the attribution network and an operator's change.
 */
#include "liveops/LiveOpsFixture.h"
#include "liveops/KinoaInAppMessageEventData.h"

#include "engine/platform/Assets.h"

#include <fstream>
#include <stdexcept>

namespace {

using liveops_tests::LiveOpsFixture;
using Status = sdk::KinoaSdk::FeatureSettingsStatus;

class LiveOpsStartupTest : public LiveOpsFixture {};

TEST_F(LiveOpsStartupTest, TheStepsRunInOrderAndTheRecordTakesThePlayerId) {
    Record().UserId = "record-id";
    Create("Firebase").AddComponent<FirebaseManager>();
    FirebaseManager::IsFirebaseReady = true;
    auto task = StartUp();

    EXPECT_TRUE(task.Succeeded());
    EXPECT_TRUE(KinoaIntegration::Instance().InitCompleted);
    // The exact list fixes the order: the player id is set before the state is fetched, the
    // session is open before messaging starts, and the settings come last. A step added to the
    // start-up has to be added here too.
    EXPECT_EQ(Names(kinoa->Calls), (std::vector<std::string>{"SetLogLevel", "InitializeAsync", "SetPlayerId",
                                                             "SetStateChangedByOperatorHandler", "GetStateAsync",
                                                             "OpenSessionAsync", "InitializeMessaging",
                                                             "SetMessageHandlers", "SendSessionStartEventAsync",
                                                             "SmartDownloadAsync"}));
    EXPECT_EQ(kinoa->Calls.Last("InitializeMessaging").Args["in_app_security"], true);
    EXPECT_EQ(kinoa->Calls.Last("SetPlayerId").Args["id"], "record-id");
    auto init = kinoa->Calls.Last("InitializeAsync").Args;
    EXPECT_EQ(init["timeout"], 30);
    EXPECT_EQ(init["max_retries"], 3);
    EXPECT_EQ(init["tick_events"], false);
    EXPECT_EQ(kinoa->Calls.Last("OpenSessionAsync").Args["timeout"], 10);
    EXPECT_EQ(Record().UserId, "record-id");
    EXPECT_EQ(firebase->Calls.Last("SetUserProperty").Args, (nlohmann::json{{"name", "player_id"}, {"value", "record-id"}}));
    ASSERT_FALSE(crashlytics->Messages().empty());
    // rfind with position 0 tests for a prefix; what follows "Take " is the time spent, which can
    // differ from run to run.
    EXPECT_EQ(crashlytics->Messages().back().rfind("[Crashlytics] Init Kinoa completed. Take ", 0), 0u);
}

TEST_F(LiveOpsStartupTest, WithoutAnyIdANewGuidBecomesThePlayerAndTheRecordsId) {
    Record().UserId.clear();
    StartUp();
    const std::string id = kinoa->CurrentPlayerId;
    // A GUID written as text has 36 characters: 32 hexadecimal digits and 4 hyphens, the first of
    // them at index 8.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id, KinoaPlayerAccountService::Instance().ActivePlayerID());
    EXPECT_EQ(Record().UserId, id) << "kept in memory; saved with the next save";
}

TEST_F(LiveOpsStartupTest, TheStoredPreferenceWinsOverTheSdksOwnId) {
    kinoa->CurrentPlayerId = "sdk-id";
    Prefs().SetString("ActivePlayerID", "stored-id");
    StartUp();
    EXPECT_EQ(kinoa->CurrentPlayerId, "stored-id");
    // Drops the SetPlayerId call made by the start-up, so that the count of 0 speaks of the second
    // log-in alone.
    kinoa->Calls.Clear();
    KinoaPlayerAccountService::Instance().LogInPlayer();
    EXPECT_EQ(kinoa->Calls.Count("SetPlayerId"), 0u) << "already the player";
}

TEST_F(LiveOpsStartupTest, WithoutTheServersCopyTheStateIsFilledFromTheRecordAlone) {
    kinoa->Script.Next("GetStateAsync", sdk::FakeScript::Answer::Fail("connection"));
    Record().SecuredData.JourneyLevel = 8;
    Record().SecuredData.SkipAdTickets = 5;
    Record().SecuredData.HasBoughtNoAds = false;
    // The record keeps boosters by button id and the state by member, so the 4 stored for BREAK is
    // read back from Hammer.
    Record().SecuredData.Boosters = {{SkillButtonID::UNDO, 2}, {SkillButtonID::BREAK, 4}};
    StartUp();
    EXPECT_TRUE(log.Contains("[KinoaPlayerStateService] The Kinoa server Player State is not available: Connection error."));
    EXPECT_EQ(State().Level, 8);
    EXPECT_EQ(State().SkipAdTickets, 5);
    EXPECT_FALSE(State().NoAds);
    EXPECT_EQ(State().Boosters.Undo, 2);
    EXPECT_EQ(State().Boosters.Hammer, 4);
}

TEST_F(LiveOpsStartupTest, TheServersCopyKeepsItsNetworkWhileTheRecordOverwritesWhatItOwns) {
    // The two copies disagree on purpose of the check: 99 tickets on the server against 1 in the
    // record, where the record's 1 must win.
    kinoa->ServerState = nlohmann::json{{"Level", 3}, {"SkipAdTickets", 99}, {"UaNetwork", "Meta"}};
    Record().SecuredData.SkipAdTickets = 1;
    StartUp();
    EXPECT_TRUE(log.Contains("[KinoaPlayerStateService] The Kinoa server Player State is available."));
    EXPECT_EQ(State().UaNetwork, "Meta");
    EXPECT_EQ(State().SkipAdTickets, 1);
    KinoaIntegration::Instance().UpdateUANetwork("Google");
    EXPECT_EQ(kinoa->Calls.Count("SendCustomEvent"), 0u) << "the service already holds a network";
}

TEST_F(LiveOpsStartupTest, AFailedSessionSkipsNothingElse) {
    kinoa->Script.Next("OpenSessionAsync", sdk::FakeScript::Answer::Fail("denied"));
    auto task = StartUp();
    EXPECT_TRUE(task.Succeeded());
    EXPECT_FALSE(KinoaGameSessionService::Instance().IsSessionActive);
    EXPECT_EQ(kinoa->Calls.Count("SmartDownloadAsync"), 1u);
    EXPECT_TRUE(KinoaIntegration::Instance().InitCompleted);
    // Counts cannot be negative, so a sum of 0 means that neither call was made.
    EXPECT_EQ(kinoa->Calls.Count("InitializeMessaging") + kinoa->Calls.Count("SendSessionStartEventAsync"), 0u)
        << "no messages without a session";
}

TEST_F(LiveOpsStartupTest, TheInboxAndLaterBatchesBecomeEventsInTheirOrder) {
    auto& manager = Create("Events").AddComponent<InGameEvents::InGameEventsManager>();
    // The two ids of a message differ, and the event takes the Uuid as its own id, so the list
    // below shows "c" and not "m-c".
    auto message = [](const std::string& uuid) {
        auto m = std::make_shared<sdk::InAppMessage>();
        m->Uuid = uuid;
        m->MessageId = "m-" + uuid;
        return m;
    };
    // Not in alphabetical order, so that a list sorted by id would fail the comparison.
    kinoa->Inbox = {message("c"), message("a"), message("b")};
    auto task = StartUp();
    EXPECT_TRUE(task.Succeeded());
    // Of this batch "d" is appended, while "a" is known and keeps its second place: five messages
    // give four events.
    kinoa->DeliverInApp({message("d"), message("a")});
    std::vector<std::string> ids;
    for (const auto& event : manager.Events) ids.push_back(event->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "a", "b", "d"})) << "a known instance updates its event";
}

TEST_F(LiveOpsStartupTest, AFailedStartSessionAnswerCreatesNoEventsAndTheStartUpCompletes) {
    auto& manager = Create("Events").AddComponent<InGameEvents::InGameEventsManager>();
    auto m = std::make_shared<sdk::InAppMessage>();
    m->Uuid = "x";
    m->MessageId = "mx";
    // A message is waiting, so the empty event list further down shows that it was not turned into
    // an event, and not that there was none.
    kinoa->Inbox = {m};
    kinoa->Script.Next("SendSessionStartEventAsync", sdk::FakeScript::Answer::Fail("connection"));
    auto task = StartUp();
    EXPECT_TRUE(task.Succeeded());
    EXPECT_TRUE(manager.Events.empty());
    EXPECT_EQ(kinoa->Calls.Count("SmartDownloadAsync"), 1u);
}

TEST_F(LiveOpsStartupTest, ADownloadWithoutAnAnswerIsCancelledAfterTenSecondsAndTheStartUpCompletes) {
    int applied = 0;
    KinoaIntegration::ApplyFeatureSettings = [&applied] { ++applied; };
    kinoa->Script.Next("SmartDownloadAsync", sdk::FakeScript::Answer::NoAnswer());
    auto task = StartUp();
    EXPECT_FALSE(task.IsCompleted());
    // The task is still waiting after the first frame because the fake gives no answer; 10.1 s
    // goes just past the limit of 10 s.
    driver.StepSeconds(10.1);
    EXPECT_TRUE(task.IsCompleted()) << "the download is cancelled after 10 s";
    EXPECT_TRUE(log.Contains("Download failed: The operation was canceled."));
    // The apply hook runs once even though the download brought nothing.
    EXPECT_EQ(applied, 1);
}

TEST_F(LiveOpsStartupTest, AnExceptionInAStepFaultsTheStartUp) {
    // Unlike a scripted SDK failure, which the sequence passes over, a thrown exception reaches
    // the task and marks it failed.
    KinoaIntegration::ApplyFeatureSettings = [] { throw std::runtime_error("design data broke"); };
    auto task = StartUp();
    EXPECT_TRUE(task.Failed());
    EXPECT_TRUE(log.Contains("[KinoaIntegration] InitializeAsync: design data broke"));
}

TEST_F(LiveOpsStartupTest, TheStartUpRunsOncePerLaunch) {
    StartUp();
    // The second call gives back a task that has already succeeded and does not reach the SDK
    // again.
    auto again = KinoaIntegration::Instance().InitializeAsync();
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(kinoa->Calls.Count("InitializeAsync"), 1u);
}

TEST_F(LiveOpsStartupTest, AMissingGameIdOrTokenLeavesTheSdkUnstartedButTheSequenceGoesOn) {
    const auto root = folder / "assets";
    std::filesystem::create_directories(root / "settings");
    std::ofstream(root / "settings" / "liveops.json") << R"({"GameId": "", "GameToken": "x"})";
    engine::Assets::SetRoot(root);
    auto task = StartUp();
    // The root is set through a static call and would outlive the test, so it is put back as soon
    // as the start-up has read the settings.
    engine::Assets::SetRoot({});
    EXPECT_TRUE(log.Contains("GameID or GameToken is not set."));
    EXPECT_EQ(kinoa->Calls.Count("InitializeAsync"), 0u);
    EXPECT_FALSE(KinoaSdkInitService::Instance().IsInitialized);
    EXPECT_TRUE(task.Succeeded());
}

TEST_F(LiveOpsStartupTest, TheNetworkIsSentOnceRightAfterTheStartUp) {
    // The network comes in before the SDK is started, so it is held back: two frames pass without
    // an event, then the start-up and one more frame send it.
    KinoaIntegration::Instance().UpdateUANetwork("Organic");
    driver.Step(2);
    EXPECT_EQ(kinoa->Calls.Count("SendCustomEvent"), 0u);
    StartUp();
    driver.Step();
    auto sent = kinoa->Calls.Calls("SendCustomEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Args["name"], "ua_network");
    EXPECT_EQ(sent[0].Args["params"], nlohmann::json::parse(R"([["network","Organic"]])"));
    // A second network changes neither the count nor the state; the first one stands.
    KinoaIntegration::Instance().UpdateUANetwork("Other");
    driver.Step();
    EXPECT_EQ(kinoa->Calls.Count("SendCustomEvent"), 1u);
    EXPECT_EQ(State().UaNetwork, "Organic");
}

TEST_F(LiveOpsStartupTest, AnOperatorsChangeReplacesTheMirrorUntilTheNextLocalChange) {
    StartUp();
    // Installed before the record is changed below, because the seams carry the record's changes
    // into the state.
    LiveOpsSeams::Install();
    kinoa->SimulateOperatorChange({{"SkipAdTickets", 40}});
    EXPECT_EQ(State().SkipAdTickets, 40);
    EXPECT_EQ(kinoa->Calls.Count("ApproveStateChangesAsync"), 1u);
    EXPECT_EQ(Record().SecuredData.SkipAdTickets, 0) << "the record is not touched";
    Record().SecuredData.AddBooster(SkillButtonID::SHAKE, 2);
    EXPECT_EQ(State().Boosters.Shake, 2) << "the record mirrors its changes into the state";
}

} // namespace
