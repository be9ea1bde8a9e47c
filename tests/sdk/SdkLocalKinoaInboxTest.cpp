/*
 * Runs sdk::LocalKinoa against a real liveops_inbox.json in the fixture's folder and checks three
 * outputs: the session start's answer, later message batches and operator states. A test writes
 * the inbox, starts a LocalKinoa and asks for the session start; later rewrites are noticed once
 * the driver has stepped past the watch interval. The handlers append to the fixture's vectors,
 * which the tests then compare. A launch is played by letting one LocalKinoa go and making another
 * over the same folder, with SaveWriter flushed in between so that the counted uses are on disk.
 */
#include "sdk/SdkTestFixture.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "sdk/liveops/InAppMessageJson.h"
#include "sdk/liveops/LocalKinoa.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk_tests::SdkFixture;

// The local LiveOps stand-in's operator inbox: liveops_inbox.json answered at
// the session's start and watched while the game runs, with the uses of each
// message's eligibility kept across launches.
class SdkLocalKinoaInboxTest : public SdkFixture {
protected:
    // A negative limit leaves Capping out, which makes a message without an eligibility limit;
    // zero would still be written as one. Message("two", 2) has Actual 2 and Total 2. Changing
    // coins alone gives a changed message under the same Uuid.
    static nlohmann::json Message(const std::string& uuid, int limit, int coins = 10) {
        nlohmann::json message = {{"Uuid", uuid},
                                  {"MessageId", "m-" + uuid},
                                  {"Data",
                                   {{"Type", "CustomTemplate"},
                                    {"TemplateKey", "OffersPopup"},
                                    {"Buttons",
                                     {{{"Id", "cta_btn"},
                                       {"Click", {{"Type", "CollectResource"}}},
                                       {"Resources", {{{"ResourceKey", "Coin"}, {"Amount", coins}}}}}}}}}};
        if (limit >= 0) message["Capping"] = {{"EligibilityLimit", {{"Actual", limit}, {"Total", limit}}}};
        return message;
    }
    // ASSERT_TRUE in a void helper ends the helper only, so after a failed write the calling test
    // still runs on.
    void WriteInbox(const nlohmann::json& document) {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "liveops_inbox.json", document.dump()));
    }
    // The handlers are set before the session start is sent, so nothing delivered after it can be
    // missed. They capture the fixture, so every launch within a test appends to the same vectors.
    std::shared_ptr<sdk::LocalKinoa> Start() {
        auto kinoa = std::make_shared<sdk::LocalKinoa>();
        auto init = kinoa->InitializeAsync({"game", "token"});
        Finish(init);
        kinoa->SetPlayerId("p-1");
        kinoa->SetMessageHandlers(nullptr, [this](const std::vector<sdk::InAppMessagePtr>& batch) {
            // The amount is recorded beside the id, as in "b:10", so that a changed message can be
            // told from its first version.
            for (const auto& message : batch) delivered.push_back(message->Uuid + ":" + Coins(*message));
        });
        kinoa->SetStateChangedByOperatorHandler([this](const nlohmann::json& state) { operatorStates.push_back(state); });
        return kinoa;
    }
    // Returns the ids in the order of the answer. An empty result can also mean that the answer
    // had no data, while a failed task is reported by the EXPECT.
    std::vector<std::string> Inbox(sdk::LocalKinoa& kinoa) {
        auto task = kinoa.SendSessionStartEventAsync(sdk::PlayerState{});
        EXPECT_TRUE(Finish(task));
        std::vector<std::string> ids;
        if (!task.Succeeded() || !task.Result().Data) return ids;
        for (const auto& message : task.Result().Data->InboxMessages) {
            ids.push_back(message->Uuid);
            // Holds the count from the latest session start that delivered the message. Reading an
            // id that was never noted gives 0, because operator[] adds the entry.
            if (message->HasEligibilityLimit()) left[message->Uuid] = message->Capping->EligibilityLimit->Actual;
        }
        return ids;
    }
    // Takes the message as JSON and not from the inbox, so a test can hand in a copy whose Actual
    // is out of date. An answer without data becomes a default EligibilityAnswer.
    sdk::KinoaSdk::EligibilityAnswer Use(sdk::LocalKinoa& kinoa, const nlohmann::json& json) {
        std::string error;
        auto message = sdk::InAppMessageJson::Read(json, error);
        EXPECT_TRUE(message) << error;
        auto task = kinoa.UseInboxMessageEligibilityAsync(*message);
        EXPECT_TRUE(Finish(task));
        return task.Result().Data.value_or(sdk::KinoaSdk::EligibilityAnswer{});
    }
    // Steps past the next look at the file, until the worker's read has come back.
    void NextLook(size_t expected) {
        // The file is read on a worker in real time while the driver moves game time, so the wait
        // needs a real clock to end it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        driver.StepSeconds(sdk::LocalKinoaInbox::WatchSeconds + 0.1);
        // expected is the running total since the test began, messages and operator states
        // together, not the number of new ones. On a timeout the loop just ends, and the caller's
        // comparison reports what is lacking.
        while (delivered.size() + operatorStates.size() < expected && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            std::this_thread::yield();
        }
    }
    // Needs a CustomTemplate with at least one button holding at least one resource, as Message
    // builds it.
    static std::string Coins(const sdk::InAppMessage& message) {
        return std::to_string(message.CustomTemplate->Buttons.front().Resources.front().Amount);
    }

    std::vector<std::string> delivered;
    std::vector<nlohmann::json> operatorStates;
    std::map<std::string, int64_t> left;
};

TEST_F(SdkLocalKinoaInboxTest, TheInboxAnswersTheSessionStartInItsOrderAndWithoutAFileIsEmpty) {
    {
        auto kinoa = Start();
        EXPECT_TRUE(Inbox(*kinoa).empty()) << "no file, no messages";
    }
    // "b" stands before "a" to show that the file's order is kept and not sorted. The third entry
    // has a number as its Uuid and is dropped without taking its neighbours along.
    WriteInbox({{"Messages", {Message("b", 1), Message("a", -1), {{"Uuid", 7}}, Message("c", 2)}}});
    auto kinoa = Start();
    EXPECT_EQ(Inbox(*kinoa), (std::vector<std::string>{"b", "a", "c"})) << "a message it cannot read is left out";
    EXPECT_TRUE(kinoa->Inbox().IsWatching());
    EXPECT_TRUE(delivered.empty()) << "the start's messages are the answer, not a batch";
}

// The message "two" goes from 2 to 1 in the first launch, from 1 to 0 in the second, and is
// missing from the third launch's inbox, while "open" stays.
TEST_F(SdkLocalKinoaInboxTest, UsesAreCountedPerMessageAndKeptAcrossLaunchesUntilTheMessageIsNoLongerDelivered) {
    WriteInbox({{"Messages", {Message("two", 2), Message("open", -1)}}});
    {
        auto kinoa = Start();
        Inbox(*kinoa);
        auto first = Use(*kinoa, Message("two", 2));
        EXPECT_TRUE(first.Processed);
        EXPECT_EQ(first.ActualEligibility, 1);
        auto none = Use(*kinoa, Message("open", -1));
        EXPECT_FALSE(none.Processed) << "a message without a limit has nothing to use";
        // The next launch reads the uses from disk, so they must be written before it starts.
        ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    }
    {
        auto kinoa = Start();
        EXPECT_EQ(Inbox(*kinoa), (std::vector<std::string>{"two", "open"}));
        EXPECT_EQ(left["two"], 1) << "delivered with the uses left";
        // The game's copy still says 2; the service knows better.
        EXPECT_TRUE(Use(*kinoa, Message("two", 2)).Processed);
        auto past = Use(*kinoa, Message("two", 2));
        EXPECT_FALSE(past.Processed) << "past the limit";
        EXPECT_EQ(past.ActualEligibility, 0);
        ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    }
    auto kinoa = Start();
    EXPECT_EQ(Inbox(*kinoa), (std::vector<std::string>{"open"})) << "a spent message is not delivered again";
}

TEST_F(SdkLocalKinoaInboxTest, TheRunningGameGetsNewAndChangedMessagesAndEachOperatorStateOnce) {
    WriteInbox({{"Messages", {Message("a", 1)}}});
    auto kinoa = Start();
    Inbox(*kinoa);
    driver.StepSeconds(5);
    EXPECT_TRUE(delivered.empty()) << "nothing changed";

    // "a" is unchanged and is not sent again, so one message and one state make up the 2 awaited
    // below.
    WriteInbox({{"Messages", {Message("a", 1), Message("b", 1)}}, {"PlayerState", {{"SkipAdTickets", 9}}}});
    NextLook(2);
    EXPECT_EQ(delivered, (std::vector<std::string>{"b:10"}));
    ASSERT_EQ(operatorStates.size(), 1u);
    EXPECT_EQ(operatorStates[0]["SkipAdTickets"], 9);

    // Only the coins of "a" differ, 10 before and 25 now. The state is the same as before, so the
    // total rises from 2 to 3.
    WriteInbox({{"Messages", {Message("a", 1, 25), Message("b", 1)}}, {"PlayerState", {{"SkipAdTickets", 9}}}});
    NextLook(3);
    EXPECT_EQ(delivered, (std::vector<std::string>{"b:10", "a:25"})) << "a changed message is delivered again";
    EXPECT_EQ(operatorStates.size(), 1u) << "the same operator state is applied once";
    ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    auto stored = kinoa->GetStateAsync("p-1");
    ASSERT_TRUE(Finish(stored));
    ASSERT_TRUE(stored.Result().IsSuccessful());
    EXPECT_EQ((*stored.Result().Data)["SkipAdTickets"], 9) << "the operator's change is the server's copy";
}

TEST_F(SdkLocalKinoaInboxTest, ADamagedInboxIsLeftAloneAndADamagedUsesFileIsSetAside) {
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "liveops_inbox.json", std::string(100, '[')));
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "liveops_inbox_uses.json", "{not json"));
    auto kinoa = Start();
    EXPECT_TRUE(Inbox(*kinoa).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "liveops_inbox.json")) << "the operator's file is never moved";
    // The name it is kept under is the old one plus a dot and a suffix, so rfind at position 0
    // tests for that beginning. The plain file name lacks the last dot and does not count.
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        aside = aside || entry.path().filename().string().rfind("liveops_inbox_uses.json.", 0) == 0;
    EXPECT_TRUE(aside) << "the damaged uses are kept aside";
}

} // namespace
