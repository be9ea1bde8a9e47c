/*
 * Follows one AnalyticsManager call out to its four receivers: Firebase, GameAnalytics, ByteBrew
 * and the LiveOps sink. Each receiver gets its own shape of the same event, and the tests pin
 * those shapes for the map, key-value and plain forms. Firebase calls are held until its ready
 * flag is set and a frame is stepped, while the others get events at once. User properties,
 * breadcrumbs and ad revenue follow their own paths, which the later tests cover.
 */
#include "services/SeamsTestFixture.h"

#include "services/AnalyticsManager.h"
#include "services/ByteBrewManager.h"
#include "services/FirebaseManager.h"
#include "services/ILiveOpsEventSink.h"

#include <stdexcept>

namespace {

using seams_tests::SeamsFixture;

// Records what the LiveOps sink receives; can be told to fail.
class RecordingSink final : public ILiveOpsEventSink {
public:
    // The three overloads fold into one "name|detail" string, so a test can tell from the text
    // which form was called.
    void SendCustomEvent(const std::string& name) override { Record(name, "plain"); }
    void SendCustomEvent(const std::string& name, const std::string& key, const std::string& value) override {
        Record(name, key + "=" + value);
    }
    void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        Record(name, parameters.ToJson().dump());
    }
    std::vector<std::string> Received;
    bool Throw = false;

private:
    void Record(const std::string& name, const std::string& detail) {
        // Throws before storing, so a failed event leaves no trace in Received.
        if (Throw) throw std::runtime_error("sink down");
        Received.push_back(name + "|" + detail);
    }
};

class ServicesAnalyticsFanOutTest : public SeamsFixture {
protected:
    // The member sink is already built when this body runs. ResetServices in the base class takes
    // it out of AnalyticsManager again.
    ServicesAnalyticsFanOutTest() {
        auto& hub = Create("Hub");
        hub.AddComponent<FirebaseManager>();
        hub.AddComponent<AnalyticsManager>();
        hub.AddComponent<ByteBrewManager>();
        AnalyticsManager::SetLiveOpsSink(sink);
    }

    // Keeps the names in recording order, because one map event produces several design events.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (const auto& call : gameAnalytics->Calls.Calls("NewDesignEvent")) out.push_back(call.Args["name"]);
        return out;
    }

    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST_F(ServicesAnalyticsFanOutTest, MapEventWaitsForFirebaseOnlyAndKeepsOrderOfEntries) {
    AnalyticsManager::LogEvent("e", AnalyticsParameters{{"level_id", 3}, {"score", 120}});

    // GameAnalytics gets one event for the name and one more per entry, so two entries make three
    // events.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"e", "e:level_id:3", "e:score:120"}));
    auto first = gameAnalytics->Calls.Calls("NewDesignEvent").front().Args;
    EXPECT_EQ(first["value"], 1.0);
    EXPECT_EQ(first["fields"], nlohmann::json::parse(R"([["level_id",3],["score",120]])"));
    // Each entry is written as key=value with a closing semicolon, including the last one.
    EXPECT_EQ(byteBrew->Calls.Last("NewCustomEvent").Args["value"], "level_id=3;score=120;");
    EXPECT_EQ(sink->Received, (std::vector<std::string>{R"(e|{"level_id":3,"score":120})"}));
    // Stepping frames is not enough by itself; the event stays held while the ready flag is false.
    driver.Step(3);
    EXPECT_TRUE(FirebaseEvents().empty());

    FirebaseManager::IsFirebaseReady = true;
    // The first frame after the flag is set releases the held event.
    driver.Step();
    ASSERT_EQ(FirebaseEvents(), std::vector<std::string>{"e"});
    // Numbers given as plain int are widened to int64_t on the way to Firebase.
    EXPECT_EQ(firebase->Parameters[0], (std::vector<sdk::FirebaseParameter>{{"level_id", int64_t{3}}, {"score", int64_t{120}}}));
    driver.Step(3);
    EXPECT_EQ(FirebaseEvents().size(), 1u) << "a held-back event goes out once";
}

TEST_F(ServicesAnalyticsFanOutTest, FirebaseTypesOnlyThirtyTwoBitNumbersAndWritesTheRestAsText) {
    FirebaseManager::IsFirebaseReady = true;
    // The literal types decide the outcome: 5 is an int and 2.5f a float, which stay numbers,
    // while the int64_t 7 and the double 1.25 become text.
    AnalyticsParameters parameters{{"i", 5}, {"f", 2.5f}, {"b", true}, {"t", "text"}, {"l", int64_t{7}}, {"d", 1.25}};
    parameters.SetNull("n");

    AnalyticsManager::LogEvent("typed", parameters);

    const std::vector<sdk::FirebaseParameter> expected{
        {"i", int64_t{5}}, {"f", 2.5},         {"b", std::string("True")}, {"t", std::string("text")},
        {"l", std::string("7")}, {"d", std::string("1.25")}, {"n", std::string("null")}};
    ASSERT_EQ(firebase->Parameters.size(), 1u);
    EXPECT_EQ(firebase->Parameters[0], expected);
    // The null entry differs by receiver: Firebase gets the text "null", ByteBrew an empty value,
    // "n=;".
    EXPECT_EQ(byteBrew->Calls.Last("NewCustomEvent").Args["value"], "i=5;f=2.5;b=True;t=text;l=7;d=1.25;n=;");
}

// An empty map adds no entry events at GameAnalytics, and ByteBrew receives an empty string as its
// value.
TEST_F(ServicesAnalyticsFanOutTest, EmptyMapIsAPlainEventForFirebaseAndOneDesignEvent) {
    FirebaseManager::IsFirebaseReady = true;
    AnalyticsManager::LogEvent("empty", AnalyticsParameters{});

    EXPECT_TRUE(firebase->Calls.Last("LogEvent").Args["plain"]);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"empty"});
    EXPECT_EQ(byteBrew->Calls.Last("NewCustomEvent").Args["value"], "");
}

// Unlike the map form, a key-value event gives GameAnalytics a single joined name, without a
// separate event for the bare name.
TEST_F(ServicesAnalyticsFanOutTest, KeyValueAndPlainFormsReachEverySinkInTheirShapes) {
    FirebaseManager::IsFirebaseReady = true;
    AnalyticsManager::LogEvent("select_language", "language_chosen", "French");
    AnalyticsManager::LogEvent("sound_enabled");

    EXPECT_EQ(firebase->Parameters[0], (std::vector<sdk::FirebaseParameter>{{"language_chosen", std::string("French")}}));
    EXPECT_TRUE(firebase->Calls.Calls("LogEvent")[1].Args["plain"]);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"select_language:language_chosen:French", "sound_enabled"}));
    auto byteBrewCalls = byteBrew->Calls.Calls("NewCustomEvent");
    EXPECT_EQ(byteBrewCalls[0].Args["value"], "language_chosen=French;");
    // The plain form leaves the value field out altogether, which is not the same as the empty
    // string that an empty map sends.
    EXPECT_FALSE(byteBrewCalls[1].Args.contains("value"));
    EXPECT_EQ(sink->Received, (std::vector<std::string>{"select_language|language_chosen=French", "sound_enabled|plain"}));
}

// The exception is caught per receiver and logged with its message, so one failing sink costs
// neither the caller nor the other receivers their event.
TEST_F(ServicesAnalyticsFanOutTest, AFailingSinkNeverReachesTheCallerNorTheOthers) {
    FirebaseManager::IsFirebaseReady = true;
    sink->Throw = true;
    EXPECT_NO_THROW(AnalyticsManager::LogEvent("open_app"));
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"open_app"});
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"open_app"});
    EXPECT_TRUE(log.Contains("[AnalyticsManager] LiveOps: sink down"));
}

// The prefix is decided when the breadcrumb is logged, not when it is delivered. The first keeps
// its [IE] mark although it goes out after Firebase is ready; the second, logged when ready, has
// none.
TEST_F(ServicesAnalyticsFanOutTest, BreadcrumbsBeforeReadinessCarryTheWaitingPrefix) {
    FirebaseManager::LogCrashlytics("start_load_scene: Main");
    driver.Step(2);
    EXPECT_TRUE(crashlytics->Messages().empty());
    FirebaseManager::IsFirebaseReady = true;
    driver.Step();
    FirebaseManager::LogCrashlytics("remote_configs_applied");

    EXPECT_EQ(crashlytics->Messages(), (std::vector<std::string>{"[Crashlytics][IE] start_load_scene: Main",
                                                                 "[Crashlytics] remote_configs_applied"}));
}

// Two separate gates are at work. Setting the Firebase flag releases both properties there in call
// order, yet ByteBrew still has none until its own Initialized flag is set and another frame runs.
TEST_F(ServicesAnalyticsFanOutTest, UserPropertiesWaitInCallOrderAndByteBrewWaitsForItsOwnStart) {
    AnalyticsManager::SetUserProperty("last_level", "4");
    AnalyticsManager::SetUserProperty("level_max", "5");
    driver.Step(2);
    EXPECT_EQ(firebase->Calls.Count("SetUserProperty"), 0u);
    EXPECT_EQ(byteBrew->Calls.Count("SetCustomUserDataAttribute"), 0u);

    FirebaseManager::IsFirebaseReady = true;
    driver.Step();
    auto properties = firebase->Calls.Calls("SetUserProperty");
    // Stops here on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].Args["name"], "last_level");
    EXPECT_EQ(properties[1].Args["name"], "level_max");
    EXPECT_EQ(byteBrew->Calls.Count("SetCustomUserDataAttribute"), 0u);

    byteBrew->Initialized = true;
    driver.Step();
    EXPECT_EQ(byteBrew->Calls.Count("SetCustomUserDataAttribute"), 2u);
}

TEST_F(ServicesAnalyticsFanOutTest, AdRevenueGoesToFirebaseOnlyWithItsSixParameters) {
    FirebaseManager::IsFirebaseReady = true;
    // The fields are unit, format, network, placement and revenue. The placement "home" does not
    // appear among the six parameters, and the platform and currency are not taken from this
    // input.
    FirebaseManager::LogAdRevenue({"unit-1", "INTER", "Net", "home", 0.0042});

    const std::vector<sdk::FirebaseParameter> expected{{"ad_platform", std::string("AppLovin")},
                                                       {"ad_source", std::string("Net")},
                                                       {"ad_unit_name", std::string("unit-1")},
                                                       {"ad_format", std::string("INTER")},
                                                       {"value", 0.0042},
                                                       {"currency", std::string("USD")}};
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"ad_impression"});
    EXPECT_EQ(firebase->Parameters[0], expected);
    EXPECT_TRUE(DesignEvents().empty());
}

} // namespace
