/*
 * Checks how DarvostServices starts its services and what it sends on launch. The fixture builds a
 * hub with real managers over fake SDKs, plus two small ad components that note when they are
 * started. A test sets preferences, ad switches or attribution first, calls Initialize, and then
 * reads the log, the recorded SDK calls and the noted order. The attribution tests also step
 * frames, because that work waits until Firebase is ready.
 */
#include "services/SeamsTestFixture.h"

#include "services/AdjustManager.h"
#include "services/AnalyticsManager.h"
#include "services/ByteBrewManager.h"
#include "services/DarvostServices.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/GameAnalyticsManager.h"
#include "services/IAdMediationManager.h"
#include "services/IRvController.h"
#include "services/InternetChecker.h"

namespace {

using seams_tests::SeamsFixture;

// The test components are created by AddComponent and get no constructor arguments, so they reach
// the running test's list through this pointer. It is null outside a ServicesHubTest, and they
// check for that before writing.
std::vector<std::string>* startOrder = nullptr;

class TestAdManager final : public engine::Component, public IAdMediationManager {
public:
    void InitializeAds(bool appOpen, bool banner, bool interstitial, bool rewarded) override {
        // The switches are stored in parameter order and replace earlier ones, so a test sees the
        // last call.
        Switches = {appOpen, banner, interstitial, rewarded};
        if (startOrder) startOrder->push_back("ads");
    }
    std::vector<bool> Switches;
};

class TestRvController final : public engine::Component, public IRvController {
public:
    void Initialize() override {
        if (startOrder) startOrder->push_back("rv");
    }
    bool IsAnyUnitReady() const override { return false; }
    void SetAdUnits(const std::vector<std::string>&) override {}
};

class ServicesHubTest : public SeamsFixture {
protected:
    ServicesHubTest() { startOrder = &order; }
    // The pointer is cleared before the member it points to is destroyed.
    ~ServicesHubTest() override { startOrder = nullptr; }

    // Builds the hub's object tree but does not start it: the caller runs Initialize after the
    // fakes are prepared. The analytics managers and the ad components sit on child objects, so
    // the hub has to find them below its own object.
    DarvostServices& MakeHub() {
        auto& root = Create("DarvostServices");
        auto& hub = root.AddComponent<DarvostServices>();
        root.AddComponent<InternetChecker>();
        root.AddComponent<AdjustManager>();
        auto& analytics = root.CreateChild("Analytics");
        analytics.AddComponent<ByteBrewManager>();
        analytics.AddComponent<GameAnalyticsManager>();
        analytics.AddComponent<FirebaseManager>();
        analytics.AddComponent<FacebookManager>();
        analytics.AddComponent<AnalyticsManager>();
        auto& ads = root.CreateChild("Ads");
        adManager = &ads.AddComponent<TestAdManager>();
        rv = &ads.AddComponent<TestRvController>();
        return hub;
    }

    std::vector<std::string> order;
    TestAdManager* adManager = nullptr;
    TestRvController* rv = nullptr;
};

TEST_F(ServicesHubTest, StartsEveryServiceOnceInItsFixedOrder) {
    // The ad switches are static and are set before any hub exists. They must arrive at
    // InitializeAds in the same order, with only rewarded ads off.
    DarvostServices::SetAdConfig(true, true, true, false);
    DarvostServices& hub = MakeHub();
    hub.Initialize();

    std::vector<std::string> lines;
    // rfind with position 0 matches only at the start of the line. The prefix is 29 characters
    // long, so substr(29) leaves just the service name.
    for (const auto& line : log.Lines())
        if (line.Text.rfind("[DarvostServices] Initialize ", 0) == 0) lines.push_back(line.Text.substr(29));
    EXPECT_EQ(lines, (std::vector<std::string>{"InternetChecker", "AdjustManager", "ByteBrewManager", "GameAnalyticsManager",
                                               "FirebaseManager", "FacebookManager", "AppLovinManager", "RvController"}));
    // The components' own notes confirm that the last two log lines stand for real starts, in that
    // order.
    EXPECT_EQ(order, (std::vector<std::string>{"ads", "rv"}));
    EXPECT_EQ(adManager->Switches, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(hub.RvController, rv);
    EXPECT_EQ(adjust->Calls.Count("Start"), 1u);
    EXPECT_EQ(byteBrew->Calls.Count("InitializeByteBrew"), 1u);
    // Only the first call is fixed here: the subscription comes before everything else sent to
    // GameAnalytics.
    EXPECT_EQ(gameAnalytics->Calls.Names().front(), "SubscribeToAdImpressions");
    EXPECT_EQ(firebaseApp->Calls.Count("CheckAndFixDependenciesAsync"), 1u);
    EXPECT_EQ(facebook->Calls.Count("Init"), 1u);
}

TEST_F(ServicesHubTest, TheFirstLaunchIsRecordedOnceThenOpenAppGoesEverywhere) {
    MakeHub().Initialize();
    EXPECT_TRUE(DarvostServices::IsFirstOpen);
    EXPECT_TRUE(Prefs().HasKey("first_open"));
    EXPECT_EQ(byteBrew->Calls.Calls("NewCustomEvent")[0].Args["name"], "first_open");
    EXPECT_EQ(byteBrew->Calls.Calls("NewCustomEvent")[1].Args["name"], "open_app");
    auto design = gameAnalytics->Calls.Calls("NewDesignEvent");
    ASSERT_EQ(design.size(), 2u);
    EXPECT_EQ(design[0].Args["name"], "first_open");
    EXPECT_EQ(design[1].Args["name"], "open_app");
    auto level = firebase->Calls.Calls("SetUserProperty");
    ASSERT_EQ(level.size(), 1u);
    // The level travels as the text "1", not as a number, and the comparison covers all arguments.
    EXPECT_EQ(level[0].Args, (nlohmann::json{{"name", "level_max"}, {"value", "1"}}));
    // Firebase gets no first_open event from the hub, unlike ByteBrew and GameAnalytics, which get
    // both.
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"open_app"});
}

TEST_F(ServicesHubTest, ALaterLaunchSendsOnlyOpenApp) {
    // Writing the key beforehand makes this launch look like a later one.
    Prefs().SetInt("first_open", 1);
    MakeHub().Initialize();
    EXPECT_FALSE(DarvostServices::IsFirstOpen);
    EXPECT_EQ(byteBrew->Calls.Count("NewCustomEvent"), 1u);
    EXPECT_EQ(gameAnalytics->Calls.Count("NewDesignEvent"), 1u);
    EXPECT_EQ(firebase->Calls.Count("SetUserProperty"), 0u);
}

TEST_F(ServicesHubTest, ASecondHubDestroysItselfAndTheFirstSurvivesSceneLoads) {
    DarvostServices& first = MakeHub();
    auto& second = Create("Second").AddComponent<DarvostServices>();
    // The weak handle turns false when the component is destroyed, so it can be tested after the
    // frame without touching a dead object.
    engine::Weak<DarvostServices> secondHandle = &second;
    driver.Step();
    EXPECT_FALSE(secondHandle);
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/LevelMap");
    driver.Step();
    EXPECT_EQ(DarvostServices::Instance(), &first);
}

// One attribution answer and the two property values expected from it; no attribution at all is a
// case of its own.
struct AttributionCase {
    std::optional<sdk::AdjustSdk::Attribution> Attribution;
    std::string Network;
    std::string Campaign;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ServicesHubAttributionTest : public ServicesHubTest, public ::testing::WithParamInterface<AttributionCase> {};

TEST_P(ServicesHubAttributionTest, InstallAttributionBecomesUserPropertiesAndReachesLiveOps) {
    adjust->Adid = "adid-1";
    adjust->GoogleAdId = "gaid-1";
    adjust->InstallAttribution = GetParam().Attribution;
    // Holding the dependency check keeps Firebase from becoming ready by itself, so the test
    // decides when the waiting ends.
    firebaseApp->Hold = true;
    std::string handedToLiveOps;
    DarvostServices::UANetworkHandler = [&handedToLiveOps](const std::string& n) { handedToLiveOps = n; };
    MakeHub().Initialize();
    driver.Step(3);
    EXPECT_EQ(adjust->Calls.Count("GetAdid"), 0u) << "waits for Firebase and GameAnalytics";

    FirebaseManager::IsFirebaseReady = true;
    driver.Step(2);
    auto props = firebase->Calls.Calls("SetUserProperty");
    std::map<std::string, std::string> values;
    // A property sent twice keeps its last value, and one never sent reads as an empty string and
    // fails the comparison.
    for (const auto& p : props) values[p.Args["name"]] = p.Args["value"];
    EXPECT_EQ(values["adjust_id"], "adid-1");
    EXPECT_EQ(values["UA_network"], GetParam().Network);
    EXPECT_EQ(values["UA_campaign"], GetParam().Campaign);
    EXPECT_EQ(handedToLiveOps, GetParam().Network);
    nlohmann::json adidParams;
    for (const auto& call : firebase->Calls.Calls("LogEvent"))
        if (call.Args["name"] == "user_adid") adidParams = call.Args["params"];
    // The parameters are an array of pairs, so their order is checked as well.
    EXPECT_EQ(adidParams, nlohmann::json::parse(R"([["adjust_id","adid-1"],["custom_firebase_id","gaid-1"]])"));
}

// An empty field and a missing attribution both become "unknown", each field by itself: network ""
// with campaign "spring" gives "unknown" and "spring".
INSTANTIATE_TEST_SUITE_P(
    Services, ServicesHubAttributionTest,
    ::testing::Values(AttributionCase{sdk::AdjustSdk::Attribution{"Organic Ads", "", {}, {}}, "Organic Ads", "unknown"},
                      AttributionCase{std::nullopt, "unknown", "unknown"},
                      AttributionCase{sdk::AdjustSdk::Attribution{"", "spring", {}, {}}, "unknown", "spring"}));

} // namespace
