/*
 * Runs the game's configuration holder against a scripted remote configuration and checks which
 * values end up in its fields. A launch waits for Firebase, fetches, activates, copies the keys in
 * a fixed order and then raises the success event; the tests hold back, fail or vary single
 * stages. The fixture replaces the global service and hooks with recorders, so the calls, logged
 * events and ad units handed over can be inspected. AllKeys is the shared table that ties each
 * remote key to its field and sets the expected reading order.
 */
#include "foundation/FoundationTestScene.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/time/DateTime.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/remoteconfig/FakeRemoteConfig.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation_tests::SceneFixture;
using Answer = sdk::FakeScript::Answer;

// These overloads turn a field of each type into text, so one table can compare them all. Pass
// only the fields' own types: a string literal would pick the bool overload, because pointer to
// bool is a standard conversion and std::string needs a user-defined one.
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(int32_t value) { return std::to_string(value); }
std::string Text(const std::string& value) { return value; }

// Every remote key in the order it is copied, with a delivered value unlike its design-time one.
struct KeyCase {
    // The key's name as the remote service knows it, which may differ from the field's name.
    const char* Key;
    const char* Delivered;
    // The field's text after the copy. It differs from Delivered where the value is parsed: "yes",
    // "on" and "1" become "true", and " 2 " becomes "2".
    const char* Expected;
    // Reads the matching field from a holder and returns it as text.
    std::function<std::string(const GameConfigController&)> Field;
};

// Makes a function that reads the named field; Text picks the overload by the field's type. The
// macro is removed again after the table.
#define FIELD(name) [](const GameConfigController& c) { return Text(c.name); }
// Built on first use and shared by the tests afterwards. Order is part of the data: one test
// compares it with the order of reads, and another addresses ForceUpdate by its index, 5.
const std::vector<KeyCase>& AllKeys() {
    static const std::vector<KeyCase> keys = {
        {"android_rv_ad_units", "unit-1", "unit-1", FIELD(RVAdUnits)},
        {"checkInternet", "true", "true", FIELD(checkInternet)},
        {"enableAppOpenAd", "false", "false", FIELD(enableAppOpenAd)},
        {"showAppOpenAdOnFirstLaunch", "1", "true", FIELD(showAppOpenAdOnFirstLaunch)},
        {"enableAppleIAPReview", "yes", "true", FIELD(enableAppleIAPReview)},
        {"ForceUpdate", "TRUE", "true", FIELD(ForceUpdate)},
        {"interstitialFrequency", "45", "45", FIELD(interstitialFrequency)},
        {"Puzzles", "[1]", "[1]", FIELD(Puzzles)},
        {"Levels", "[2]", "[2]", FIELD(Levels)},
        {"ShapeSpawnDifficulties", "[3]", "[3]", FIELD(ShapeSpawnDifficulties)},
        {"ShapeSpawnDifficultyAdjustment", "[4]", "[4]", FIELD(ShapeSpawnDifficultyAdjustment)},
        {"InitialShapes", "[5]", "[5]", FIELD(InitialShapes)},
        {"ScoreModeMultiplierConfig", "[6]", "[6]", FIELD(ScoreModeMultiplierConfig)},
        {"JourneyScoreSystemConfig", "{\"a\":7}", "{\"a\":7}", FIELD(JourneyScoreSystemConfig)},
        {"GameplayFeedbackSystemConfig", "{\"a\":8}", "{\"a\":8}", FIELD(GameplayFeedbackSystemConfig)},
        {"BlockColorConfig", "{\"a\":9}", "{\"a\":9}", FIELD(BlockColorConfig)},
        {"CouponPresentConfigs", "[10]", "[10]", FIELD(CouponPresentConfigs)},
        {"StarterPackConfig", "{\"a\":11}", "{\"a\":11}", FIELD(StarterPackConfig)},
        {"OfferPopupConfig", "{\"a\":12}", "{\"a\":12}", FIELD(OfferPopupConfig)},
        {"OdeeoConfig", "{\"a\":13}", "{\"a\":13}", FIELD(OdeeoConfig)},
        {"MistplayConfigV2", "{\"a\":14}", "{\"a\":14}", FIELD(MistplayConfigV2)},
        {"GMAImmersiveAdConfig", "{\"a\":15}", "{\"a\":15}", FIELD(GMAImmersiveAdConfig)},
        {"AlmediaConfig", "{\"a\":16}", "{\"a\":16}", FIELD(AlmediaConfig)},
        {"VybsConfig", "{\"a\":17}", "{\"a\":17}", FIELD(VybsConfig)},
        {"FluentConfig", "{\"a\":18}", "{\"a\":18}", FIELD(FluentConfig)},
        {"BoosterConfig", "[19]", "[19]", FIELD(BoosterConfig)},
        {"BoostersInUse", "[20]", "[20]", FIELD(BoostersInUse)},
        {"JumpLevelsIapConfig", "{\"a\":21}", "{\"a\":21}", FIELD(JumpLevelsIapConfig)},
        {"ActiveEventPopups", "[22]", "[22]", FIELD(ActiveEventPopups)},
        {"IgnoreEventOfferIds", "[23]", "[23]", FIELD(IgnoreEventOfferIds)},
        {"IntersAdShowAt", "{\"a\":24}", "{\"a\":24}", FIELD(IntersAdShowAt)},
        {"enableCheatButton", "on", "true", FIELD(enableCheatButton)},
        {"rateUsFirstShown", "-3", "-3", FIELD(rateUsFirstShown)},
        {"starterPackAfterLevel", "2147483647", "2147483647", FIELD(starterPackAfterLevel)},
        {"SkipAdTicketsPerBooster", " 2 ", "2", FIELD(SkipAdTicketsPerBooster)},
        {"SkipAdTicketsPerRevive", "-2147483648", "-2147483648", FIELD(SkipAdTicketsPerRevive)},
    };
    return keys;
}
#undef FIELD

// A holder in the scene on the fake remote configuration, with the services' hooks recorded.
class GameConfigControllerTest : public SceneFixture {
protected:
    struct LoggedEvent {
        std::string Name;
        RemoteConfigHooks::Parameters Parameters;
    };

    // The base fixture has already loaded a scene, so the holder can be created here. It is not
    // initialised yet, which lets a test script the answers or change fields before Launch.
    GameConfigControllerTest() {
        sdk::SdkRegistry::Install(remote);
        // Read at call time, so a test can turn Firebase ready in the middle of a launch.
        RemoteConfigHooks::IsFirebaseReady = [this] { return firebaseReady; };
        RemoteConfigHooks::LogEvent = [this](const std::string& name, const RemoteConfigHooks::Parameters& parameters) {
            events.push_back({name, parameters});
        };
        RemoteConfigHooks::SetRvAdUnits = [this](const std::vector<std::string>& units) {
            handedUnits.push_back(units);
            // Counts on the remote member as it is at that moment. A test that installs another
            // fake and checks this number must assign it to remote as well.
            keysReadAtHandOver = remote->Calls.Count("GetValue");
        };
        holder = &Create("GameConfig").AddComponent<GameConfigController>();
        // Belongs to this first holder only; a test that creates another one has to add its own
        // listener.
        holder->OnRemoteConfigFetchSucceeded.Add([this] {
            ++succeeded;
            // Records whether the flag was already set when the event was raised, which a check
            // after the launch could not tell.
            completedWhenRaised = holder->fetchCompleted;
        });
    }
    // The hooks capture this fixture, so they are removed before its members go away. The registry
    // is global too and would otherwise carry the fake into the next test.
    ~GameConfigControllerTest() override {
        RemoteConfigHooks::Reset();
        sdk::SdkRegistry::ResetAll();
    }

    // With answers that come at once, this single frame is enough for the whole run from fetch to
    // copy.
    void Launch() {
        holder->Initialize();
        driver.Step();
    }
    // The texts come in AllKeys order, so two results can be compared position by position.
    std::vector<std::string> Fields() const {
        std::vector<std::string> fields;
        for (const KeyCase& key : AllKeys()) fields.push_back(key.Field(*holder));
        return fields;
    }
    // Returns the status parameter of the one expected event. With no event, several or another
    // name it returns a text that matches no status, so the caller's comparison fails with a
    // readable message.
    std::string FetchStatusSent() const {
        if (events.size() != 1 || events[0].Name != "remote_config_fetch_complete") return "no single event";
        return std::get<std::string>(events[0].Parameters.at(0).second);
    }

    // Replaced by tests that need a fresh call record for each case.
    std::shared_ptr<sdk::FakeRemoteConfig> remote = std::make_shared<sdk::FakeRemoteConfig>();
    bool firebaseReady = true;
    std::vector<LoggedEvent> events;
    std::vector<std::vector<std::string>> handedUnits;
    size_t keysReadAtHandOver = 0;
    int succeeded = 0;
    bool completedWhenRaised = false;
    GameConfigController* holder = nullptr;
};

TEST_F(GameConfigControllerTest, TheShippedDesignValuesLetTheGameRunOutOfTheBox) {
    engine::LogCapture log;
    EXPECT_TRUE(holder->LoadDesignDefaults());
    // Any line logged while loading counts as a failure and is shown with its text.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.Text;
    EXPECT_EQ(holder->interstitialFrequency, 30);
    EXPECT_FALSE(holder->enableCheatButton);
    EXPECT_FALSE(holder->checkInternet);
    EXPECT_TRUE(holder->enableAppOpenAd);
    EXPECT_FALSE(holder->ForceUpdate);
    EXPECT_TRUE(holder->RVAdUnits.empty()) << "the ad settings' units stay in charge";
    EXPECT_TRUE(holder->BoostersInUse.empty());
    EXPECT_FALSE(holder->fetchCompleted);
}

TEST_F(GameConfigControllerTest, DesignValuesOfTheWrongKindKeepTheBuiltInOnes) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root / "settings");
    root.Write("settings/GameConfigDefaults.json",
               R"({"interstitialFrequency": 2147483648, "checkInternet": "yes", "Puzzles": 3,
                   "rateUsFirstShown": 9, "ForceUpdate": true, "unknownKey": 1})");
    // The asset root is global, so it is set back right after loading, before the checks.
    engine::Assets::SetRoot(root.Path());
    engine::LogCapture log;
    const bool clean = holder->LoadDesignDefaults();
    engine::Assets::SetRoot({});

    EXPECT_FALSE(clean);
    // 2147483648 is one more than a 32-bit signed number can hold, so the built-in 30 stays.
    EXPECT_EQ(holder->interstitialFrequency, 30);
    // The design file needs a real JSON boolean here, while a remote "yes" is accepted as true.
    EXPECT_FALSE(holder->checkInternet);
    EXPECT_TRUE(holder->Puzzles.empty());
    // The valid entries are still taken although others in the same file were refused.
    EXPECT_EQ(holder->rateUsFirstShown, 9);
    EXPECT_TRUE(holder->ForceUpdate);
    for (const char* fragment : {"\"interstitialFrequency\" is not a 32-bit whole number", "\"checkInternet\" is not a flag",
                                 "\"Puzzles\" is not text", "\"Levels\" is missing", "\"unknownKey\" is not a remote key"})
        EXPECT_TRUE(log.Contains(fragment)) << fragment;
}

TEST_F(GameConfigControllerTest, DeliveredKeysAreCopiedInOrderIntoTheirFields) {
    std::vector<std::string> order;
    for (const KeyCase& key : AllKeys()) {
        remote->Delivered[key.Key] = key.Delivered;
        order.push_back(key.Key);
    }
    Launch();
    // Stops here if the copy never ran, instead of reporting every key in the table.
    ASSERT_TRUE(holder->fetchCompleted);
    for (const KeyCase& key : AllKeys()) EXPECT_EQ(key.Field(*holder), key.Expected) << key.Key;

    std::vector<std::string> read;
    for (const auto& call : remote->Calls.Calls("GetValue")) read.push_back(call.Args["key"]);
    EXPECT_EQ(read, order);
    EXPECT_EQ(succeeded, 1);
    // A listener may rely on the flag, and so on the copied values, as soon as the event arrives.
    EXPECT_TRUE(completedWhenRaised);
}

TEST_F(GameConfigControllerTest, EmptyAndAbsentKeysKeepTheirDesignValues) {
    // Taken from a holder that has not been launched, so it holds the values from before any copy.
    const std::vector<std::string> design = Fields();
    for (bool deliverEmpty : {true, false}) {
        // Each round gets a new scene, holder and fake, because a holder can be launched only
        // once.
        SceneFixture::LoadSecondScene();
        holder = &Create("GameConfig").AddComponent<GameConfigController>();
        auto fresh = std::make_shared<sdk::FakeRemoteConfig>();
        sdk::SdkRegistry::Install(fresh);
        if (deliverEmpty)
            for (const KeyCase& key : AllKeys()) fresh->Delivered[key.Key] = "";
        // Differs from the design value, so the check below shows that the holder's current value
        // is kept rather than a default put back.
        holder->ForceUpdate = true; // as set on the scene object
        holder->Initialize();
        driver.Step();
        EXPECT_TRUE(holder->fetchCompleted) << deliverEmpty;
        std::vector<std::string> expected = design;
        // Index 5 is ForceUpdate in AllKeys; a key inserted before it would shift this.
        expected[5] = "true";
        EXPECT_EQ(Fields(), expected) << (deliverEmpty ? "delivered empty" : "absent");
        // An empty or absent key is still asked for, once each.
        EXPECT_EQ(fresh->Calls.Count("GetValue"), AllKeys().size());
    }
}

TEST_F(GameConfigControllerTest, RemoteValuesThatDoNotFitAreRefused) {
    struct Case {
        const char* Key;
        const char* Delivered;
        std::function<std::string(const GameConfigController&)> Field;
        const char* Expected;
        const char* Logged; // nullptr: accepted silently
    };
    const auto frequency = [](const GameConfigController& c) { return Text(c.interstitialFrequency); };
    const auto internet = [](const GameConfigController& c) { return Text(c.checkInternet); };
    // The first two rows lie just outside the 32-bit range. 4294967326 is 2^32 + 30, which would
    // wrap to exactly the expected 30, so only the logged refusal tells the two apart.
    // 99999999999999999999 does not even fit 64 bits and is reported as not being a whole number.
    const Case cases[] = {
        {"interstitialFrequency", "2147483648", frequency, "30", "does not fit a 32-bit number"},
        {"interstitialFrequency", "-2147483649", frequency, "30", "does not fit a 32-bit number"},
        {"interstitialFrequency", "4294967326", frequency, "30", "does not fit a 32-bit number"},
        {"interstitialFrequency", "99999999999999999999", frequency, "30", "is not a whole number"},
        {"interstitialFrequency", "12.5", frequency, "30", "is not a whole number"},
        {"interstitialFrequency", "thirty", frequency, "30", "is not a whole number"},
        {"interstitialFrequency", "+60", frequency, "60", nullptr},
        {"checkInternet", "maybe", internet, "false", "is not a flag"},
        {"checkInternet", "T", internet, "true", nullptr},
    };
    for (const Case& c : cases) {
        SceneFixture::LoadSecondScene();
        holder = &Create("GameConfig").AddComponent<GameConfigController>();
        auto fresh = std::make_shared<sdk::FakeRemoteConfig>();
        fresh->Delivered[c.Key] = c.Delivered;
        // This key is copied after both keys under test, so it shows whether the copy went on past
        // a refusal.
        fresh->Delivered["rateUsFirstShown"] = "8";
        sdk::SdkRegistry::Install(fresh);
        engine::LogCapture log;
        holder->Initialize();
        driver.Step();
        EXPECT_EQ(c.Field(*holder), c.Expected) << c.Key << " " << c.Delivered;
        EXPECT_EQ(holder->rateUsFirstShown, 8) << "a refused key does not stop the others";
        // Counting the common part of the message catches a second refusal as well as a missing
        // one.
        const size_t refusals = log.Count("previous value is kept");
        EXPECT_EQ(refusals, c.Logged ? 1u : 0u) << c.Delivered;
        if (c.Logged) {
            EXPECT_TRUE(log.Contains(std::string("\"") + c.Key + "\" = \"" + c.Delivered + "\" " + c.Logged)) << c.Delivered;
        }
    }
}

TEST_F(GameConfigControllerTest, TheFetchWaitsForFirebaseAndReportsHowLongItTook) {
    firebaseReady = false;
    // LateSuccess holds the answer back until DeliverLate is called, so the test decides how long
    // the fetch takes.
    remote->Script.Next("FetchAsync", Answer::LateSuccess());
    remote->Delivered["interstitialFrequency"] = "20";
    engine::LogCapture log;
    Launch();
    // With the frame in Launch this makes ten frames of waiting, about 0.17 seconds at 60 frames a
    // second.
    driver.Step(9);
    EXPECT_EQ(remote->Calls.Count("FetchAsync"), 0u) << "no fetch before Firebase is ready";

    firebaseReady = true;
    driver.Step();
    ASSERT_EQ(remote->Calls.Count("FetchAsync"), 1u);
    EXPECT_EQ(remote->Calls.Last("FetchAsync").Args["cache_expiration_seconds"], 0) << "every launch goes to the service";
    EXPECT_TRUE(log.Contains("[GameConfigController] Start fetching..."));
    // A time taken at Initialize would be only a frame or two into the run and fall well short of
    // 0.15.
    EXPECT_GT(holder->_fetchRequestedTime, 0.15f) << "taken when the fetch went out, not at Initialize";

    // Thirty frames are the half second that has to appear in the event and the log.
    driver.Step(30);
    EXPECT_FALSE(holder->fetchCompleted);
    ASSERT_EQ(remote->Script.DeliverLate(), 1u);
    // No frame is stepped after the delivery: activation, copy and events follow directly from the
    // answer.
    ASSERT_TRUE(holder->fetchCompleted);
    EXPECT_EQ(holder->interstitialFrequency, 20);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(FetchStatusSent(), "Success");
    EXPECT_EQ(events[0].Parameters.at(1).first, "seconds");
    // The parameter holds one of several types; std::get throws if the duration was not sent as a
    // float.
    const float seconds = std::get<float>(events[0].Parameters.at(1).second);
    EXPECT_NEAR(seconds, 0.5f, 0.001f);
    EXPECT_TRUE(log.Contains("[GameConfigController] Fetch complete. Time = 0.5"));
    EXPECT_TRUE(log.Contains("[GameConfigController] Fetch result: Success"));
    EXPECT_EQ(succeeded, 1);
}

TEST_F(GameConfigControllerTest, AFetchThatDoesNotSucceedChangesNothingAndRaisesNothing) {
    struct Case {
        const char* Reason;
        const char* StatusSent;
        const char* Reported;
    };
    const Case cases[] = {
        {sdk::FakeRemoteConfig::Throttled, "Failure", "Fetch result: Throttled until 2026-03-04 05:06:07"},
        {"server error", "Failure", "Fetch result: Error"},
        {sdk::FakeRemoteConfig::Pending, "Pending", "Fetch result: Pending"},
    };
    for (const Case& c : cases) {
        SceneFixture::LoadSecondScene();
        holder = &Create("GameConfig").AddComponent<GameConfigController>();
        // The new holder lacks the fixture's listener, so without this one the final count would
        // be 0 whatever happened.
        holder->OnRemoteConfigFetchSucceeded.Add([this] { ++succeeded; });
        remote = std::make_shared<sdk::FakeRemoteConfig>();
        remote->Delivered["interstitialFrequency"] = "99";
        // A fixed moment, so that the logged text can be compared literally.
        remote->ThrottledEndTime = DateTime::FromParts(2026, 3, 4, 5, 6, 7).ToTimePoint();
        remote->Script.Next("FetchAsync", Answer::Fail(c.Reason));
        sdk::SdkRegistry::Install(remote);
        // FetchStatusSent accepts only a single event, so those of the previous case have to go.
        events.clear();
        engine::LogCapture log;
        Launch();
        // The extra frames give a retry the chance to show up in the fetch count below.
        driver.Step(5);
        EXPECT_EQ(FetchStatusSent(), c.StatusSent) << c.Reason;
        EXPECT_TRUE(log.Contains("[GameConfigController] " + std::string(c.Reported))) << c.Reason;
        EXPECT_FALSE(holder->fetchCompleted) << c.Reason;
        EXPECT_EQ(holder->interstitialFrequency, 30) << c.Reason;
        EXPECT_EQ(remote->Calls.Count("ActivateAsync"), 0u) << c.Reason;
        EXPECT_EQ(remote->Calls.Count("FetchAsync"), 1u) << c.Reason << ": no retry in this launch";
    }
    EXPECT_EQ(succeeded, 0);
}

TEST_F(GameConfigControllerTest, ActivationEndsInTheCopyWhateverItAnswers) {
    // The values are still read after a failed activation: the fetch itself succeeded, and that is
    // what the success event stands for.
    remote->Script.Next("ActivateAsync", Answer::Fail("activation failed"));
    Launch();
    EXPECT_TRUE(holder->fetchCompleted);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(remote->Calls.Count("GetValue"), AllKeys().size());
}

TEST_F(GameConfigControllerTest, RemoteAdUnitsGoToTheRewardedControllerBeforeTheOtherKeysAreRead) {
    struct Case {
        std::optional<std::string> Delivered; // nullopt: absent
        std::string Design;
        std::vector<std::vector<std::string>> Handed;
    };
    // Names are split at commas, trimmed, and dropped when blank, so " unit-a , , unit-b " gives
    // two units. An absent key falls back to the holder's own list, and when no name is left the
    // hook is not called at all.
    const Case cases[] = {
        {" unit-a , , unit-b ", "", {{"unit-a", "unit-b"}}},
        {std::nullopt, "d-1,d-2", {{"d-1", "d-2"}}},
        {"", "", {}},
        {std::nullopt, "", {}},
        {" , ,", "", {}},
    };
    for (const Case& c : cases) {
        SceneFixture::LoadSecondScene();
        holder = &Create("GameConfig").AddComponent<GameConfigController>();
        holder->RVAdUnits = c.Design;
        // Assigned to the member, not only installed, because the hand-over hook counts reads on
        // it.
        remote = std::make_shared<sdk::FakeRemoteConfig>();
        if (c.Delivered) remote->Delivered["android_rv_ad_units"] = *c.Delivered;
        sdk::SdkRegistry::Install(remote);
        handedUnits.clear();
        keysReadAtHandOver = 0;
        engine::LogCapture log;
        Launch();
        EXPECT_EQ(handedUnits, c.Handed) << c.Delivered.value_or("(absent)");
        if (!c.Handed.empty()) {
            // The ad unit key comes first in the copy order, so exactly one read has happened by
            // then.
            EXPECT_EQ(keysReadAtHandOver, 1u);
        }
        // Only a list made of blanks and commas is worth a message; an empty or absent one stays
        // silent. An absent value compares unequal to the text.
        EXPECT_EQ(log.Contains("names no ad unit"), c.Delivered == " , ,");
    }
}

TEST_F(GameConfigControllerTest, OneFetchPerLaunchAndNoneForAHolderThatIsGone) {
    // Keeps the fetch open, so that the holder can be destroyed while its answer is still due.
    remote->Script.Next("FetchAsync", Answer::LateSuccess());
    Launch();
    // Starts after the launch, so the message found below comes from the second Initialize.
    engine::LogCapture log;
    holder->Initialize();
    EXPECT_TRUE(log.Contains("has already been started"));
    EXPECT_EQ(remote->Calls.Count("FetchAsync"), 1u);

    // From here on holder points to a destroyed object; the checks below use only the fake and the
    // fixture's own records.
    driver.Runtime.Destroy(holder->GetGameObject());
    driver.Step();
    // The answer is still delivered, but with its holder gone it must lead to no activation, no
    // logged event and no success event.
    EXPECT_EQ(remote->Script.DeliverLate(), 1u);
    EXPECT_EQ(remote->Calls.Count("ActivateAsync"), 0u);
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(events.empty());
}

} // namespace
