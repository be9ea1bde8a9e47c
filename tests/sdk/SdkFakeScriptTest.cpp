/*
 * Tests two helpers behind the fake SDKs: a script that decides how a named operation answers, and
 * a recorder of the calls made. A test queues answers by operation name, then either lets Respond
 * run the matching callback or takes the answer itself. Late answers are held until DeliverLate,
 * so tests look at the results both before and after that call.
 */
#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Answer = sdk::FakeScript::Answer;

// Both lists are snapshots of one growing log. An immediate answer therefore appears in both,
// while a late one is missing from the first.
struct ScriptCase {
    std::string Name;
    Answer Scripted;
    std::vector<std::string> AtOnce;
    std::vector<std::string> AfterDeliver;
};

class SdkFakeScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SdkFakeScriptTest, EachAnswerKindReachesTheCallerWhenItShould) {
    sdk::FakeScript script;
    std::vector<std::string> heard;
    // The answer has to be queued before Respond, which picks it up by the same name.
    script.Next("Load", GetParam().Scripted);
    script.Respond(
        "Load", [&heard] { heard.push_back("ok"); }, [&heard](const std::string& reason) { heard.push_back("fail:" + reason); });
    EXPECT_EQ(heard, GetParam().AtOnce);
    // An immediate answer must not be repeated here, and an operation scripted with no answer must
    // stay silent even now.
    script.DeliverLate();
    EXPECT_EQ(heard, GetParam().AfterDeliver);
}

INSTANTIATE_TEST_SUITE_P(Sdk, SdkFakeScriptTest,
                         ::testing::Values(ScriptCase{"Success", Answer::Succeed(), {"ok"}, {"ok"}},
                                           ScriptCase{"Failure", Answer::Fail("no fill"), {"fail:no fill"}, {"fail:no fill"}},
                                           ScriptCase{"LateSuccess", Answer::LateSuccess(), {}, {"ok"}},
                                           ScriptCase{"LateFailure", Answer::LateFailure("timeout"), {}, {"fail:timeout"}},
                                           ScriptCase{"None", Answer::NoAnswer(), {}, {}}),
                         [](const auto& info) { return info.param.Name; });

TEST(SdkFakeScriptOrderTest, QueuedAnswersAreTakenInOrderThenTheDefault) {
    sdk::FakeScript script;
    script.SetDefault("Buy", Answer::Fail("declined"));
    script.Next("Buy", Answer::Succeed());
    script.Next("Buy", Answer::LateSuccess());
    EXPECT_EQ(script.Take("Buy").Type, Answer::Kind::Success);
    EXPECT_EQ(script.Take("Buy").Type, Answer::Kind::Late);
    // The two queued answers are used up by now, so the third Take falls back to the default set
    // for "Buy". "Other" has neither a queue nor a default, and gets a success.
    EXPECT_EQ(script.Take("Buy").Reason, "declined");
    EXPECT_EQ(script.Take("Other").Type, Answer::Kind::Success);
}

TEST(SdkFakeScriptOrderTest, LateAnswersAreDeliveredInTheOrderTheyWereHeld) {
    sdk::FakeScript script;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        script.Next("Op", Answer::LateSuccess());
        // The failure callback can be null because the answers queued here are all successes. Each
        // callback keeps its own copy of i, so the list shows the order of delivery.
        script.Respond("Op", [&order, i] { order.push_back(i); }, nullptr);
    }
    EXPECT_EQ(script.LateCount(), 3u);
    EXPECT_EQ(script.DeliverLate(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Delivery empties the held list, so a second call finds nothing and no callback runs twice.
    EXPECT_EQ(script.DeliverLate(), 0u);
}

TEST(SdkCallRecorderTest, CallsAreKeptInOrderAndFoundByName) {
    sdk::CallRecorder calls;
    calls.Record("Load", {{"unit", "a"}});
    calls.Record("Show", {{"unit", "a"}});
    calls.Record("Load", {{"unit", "b"}});
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"Load", "Show", "Load"}));
    EXPECT_EQ(calls.Count("Load"), 2u);
    EXPECT_EQ(calls.Last("Load").Args["unit"], "b");
    // Asking for a call that was never recorded gives an entry with null arguments rather than an
    // error.
    EXPECT_TRUE(calls.Last("Missing").Args.is_null());
}

} // namespace
