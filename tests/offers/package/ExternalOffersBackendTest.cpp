/*
 * Runs the answer parser, the core and the asset service against recording fakes, so no network or
 * real asset system takes part. Each fixture puts its fake into the shared SdkRegistry, where the
 * code under test finds it, and clears the registry when the test ends. A test scripts the fake's
 * answers first, makes the call, then reads back what was recorded: arguments sent, links opened,
 * errors reported and events announced. The core gets its data through InitializeAsync, so links
 * and claims are tried after that call, while the asset service starts itself on its first load.
 */
#include "engine/core/Log.h"
#include "offers/package/Assets/AddressableAssetService.h"
#include "offers/package/Assets/R2AssetSource.h"
#include "offers/package/Core/ExternalOffersCore.h"
#include "offers/package/Services/ExternalOffersTransport.h"
#include "sdk/assets/FakeAddressables.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/functions/FakeCloudFunctions.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

namespace {

using namespace Pemrak::ExternalOffers;
using Services::ExternalOffersTransport;

TEST(ExternalOffersTransportTest, TheAnswerIsReadAsThePackageExpectsWhateverItsShape) {
    // Unfit values are dropped one by one, without failing the whole answer. The number 5 is no
    // network id, so it reads as absent. Of the four events, the one without a source and the bare
    // 7 go, while the one without an event id stays with an empty id. The reward with an empty id
    // goes, and the other keeps its place although its event id 3 reads as empty.
    const auto read = ExternalOffersTransport::ReadUserInfo(nlohmann::json::parse(R"({
        "network_id": 5, "asset_token": "t",
        "active_events": [{"event_id": "e0"}, 7, {"source": "s", "event_id": "e1"}, {"source": "s"}],
        "eligible_rewards": [{"reward_id": "", "source": "s"}, {"reward_id": "r", "source": "s", "event_id": 3}]})"));
    EXPECT_EQ(read.NetworkId, std::nullopt) << "not text";
    EXPECT_EQ(read.AssetToken, "t");
    EXPECT_EQ(read.ActiveEvents, (std::vector<ActiveEventData>{{"s", "e1"}, {"s", ""}}));
    EXPECT_EQ(read.EligibleRewards, (std::vector<EligibleReward>{{"r", "s", ""}}));
    // An array where an object is expected reads as an answer with nothing in it, and nothing is
    // thrown.
    const auto list = ExternalOffersTransport::ReadUserInfo(nlohmann::json::array({1, 2}));
    EXPECT_TRUE(list.ActiveEvents.empty() && list.EligibleRewards.empty() && !list.AssetToken);
}

class ExternalOffersCoreTest : public ::testing::Test {
protected:
    // The core and its transport are already built when this body runs, so the fake is registered
    // after them but before a test makes its first call. Both announcements go into one list,
    // which keeps their order relative to each other.
    ExternalOffersCoreTest() {
        sdk::SdkRegistry::Install(functions);
        core.SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        core.SetErrorReporter([this](const std::string& key, const std::string& message) { reports.push_back(key + ": " + message); });
        core.OnRewardsEligible.Add([this](const auto&) { announced.push_back("rewards"); });
        core.OnActiveEventsChanged.Add([this](const auto&) { announced.push_back("events"); });
    }
    // The registry is shared by the whole process, so without this the next test could still find
    // this one's fake.
    ~ExternalOffersCoreTest() override { sdk::SdkRegistry::ResetAll(); }

    testing_support::FrameDriver driver;
    std::shared_ptr<sdk::FakeCloudFunctions> functions = std::make_shared<sdk::FakeCloudFunctions>();
    Core::ExternalOffersCore core{std::make_shared<ExternalOffersTransport>("app")};
    std::vector<std::string> opened, reports, announced;
};

TEST_F(ExternalOffersCoreTest, AListForAnAnswerAnnouncesNoEventsAndNoRewards) {
    // The events announcement is made even when the answer holds no events, so listeners learn
    // that the fetch is over. Rewards are announced when there are some, hence the single entry.
    functions->SetResult("GetUserData", nlohmann::json::array({1}));
    EXPECT_TRUE(core.InitializeAsync("adid").Succeeded());
    EXPECT_EQ(announced, std::vector<std::string>{"events"});
    // An empty adid comes back as a failed operation, whereas a missing transport throws from the
    // constructor.
    EXPECT_TRUE(core.InitializeAsync("").Failed());
    EXPECT_THROW(Core::ExternalOffersCore(nullptr), std::invalid_argument);
}

TEST_F(ExternalOffersCoreTest, LinksFallBackToTheSourcesAndAMissingOneIsReported) {
    functions->SetResult("GetUserData", {{"active_events", {{{"source", "s"}, {"event_id", "e1"}}, {{"source", "t"}, {"event_id", "e2"}}}}});
    // The lookup tries source and event first, then the source alone, and an empty link counts as
    // none. So s.e1 falls back to the link of s, where {event_id} becomes e1 and {adid} becomes a.
    const Core::ExternalOffersCore::LinkMap links{{"s", "https://s/{event_id}?u={adid}"}, {"s.e1", ""}};
    core.SetCtaLinks(&links);
    const Core::ExternalOffersCore::LinkMap parameters{{"adid", "a"}};
    core.RegisterLinkParameters(&parameters);
    ASSERT_TRUE(core.InitializeAsync("a").Succeeded());
    core.OpenEventLink("s", "e1");
    core.OpenEventLink("t", "e2");
    // The link of s would fit here too, but e9 is not among the fetched events, so nothing is
    // opened and nothing reported.
    core.OpenEventLink("s", "e9");
    EXPECT_EQ(opened, std::vector<std::string>{"https://s/e1?u=a"});
    EXPECT_EQ(reports, std::vector<std::string>{"cta_link_missing: No CTA link for t.e2 (looked up \"t.e2\" then \"t\")."});
}

TEST_F(ExternalOffersCoreTest, AFailedClaimIsReportedAndAFutureInstallCountsAsDayZero) {
    // The scripted failure is used up by the first claim. The claim operation still succeeds, so a
    // caller has to look to the error reporter to learn that the backend refused it.
    functions->Script.Next("RewardClaimed", sdk::FakeScript::Answer::Fail("HTTP 503"));
    functions->SetResult("GetUserData", nlohmann::json::object());
    // The test clock stands at 2026-01-01, one day before this install date. The difference of -1
    // is raised to 0 before it is sent.
    core.SetInstallDate(DateTime::FromParts(2026, 1, 2));
    ASSERT_TRUE(core.InitializeAsync("a").Succeeded());
    EXPECT_TRUE(core.NotifyRewardClaimedAsync({"r1"}).Succeeded()) << "never fails";
    EXPECT_EQ(functions->Calls.Last("CallAsync").Args["data"]["days_since_install"], 0);
    EXPECT_EQ(reports, std::vector<std::string>{"reward_claim_failed: rewardClaimed call failed: HTTP 503"});
    // Without an install date the field is left out of the call altogether, so the backend can
    // tell unknown from day zero.
    core.SetInstallDate(std::nullopt);
    core.NotifyRewardClaimedAsync({"r2"});
    EXPECT_FALSE(functions->Calls.Last("CallAsync").Args["data"].contains("days_since_install"));
}

class AddressableAssetServiceTest : public ::testing::Test {
protected:
    AddressableAssetServiceTest() {
        sdk::SdkRegistry::Install(assets);
        // An address is the source and the event id joined by a dot. No widget document is
        // registered, which lets the tests use the widget load as their failing case.
        assets->Assets["s.e1"] = {{"root", {{"name", "P"}}}};
        service.ErrorReporter = [this](const std::string& key, const std::string&) { reports.push_back(key); };
    }
    ~AddressableAssetServiceTest() override { sdk::SdkRegistry::ResetAll(); }

    testing_support::FrameDriver driver;
    std::shared_ptr<sdk::FakeAddressables> assets = std::make_shared<sdk::FakeAddressables>();
    Assets::AddressableAssetService service{std::make_shared<Assets::R2AssetSource>("https://cdn.example", "live", "cat.json"),
                                            std::nullopt};
    std::vector<std::string> reports;
};

TEST_F(AddressableAssetServiceTest, LoadsShareOneStartAndAFailedCatalogIsTriedAgain) {
    // The late answer keeps the catalog request open while both loads are made, so the second has
    // to join the start already under way. One request, two failed loads and a single report
    // follow from that.
    assets->Script.Next("LoadContentCatalogAsync", sdk::FakeScript::Answer::LateFailure("HTTP 500"));
    auto first = service.LoadPopupAsync("s", "e1");
    auto second = service.LoadWidgetAsync("s", "e1");
    assets->Script.DeliverLate();
    EXPECT_EQ(assets->Calls.Count("LoadContentCatalogAsync"), 1u);
    EXPECT_TRUE(first.Failed() && second.Failed());
    EXPECT_EQ(reports, std::vector<std::string>{"asset_catalog_unavailable"});
    EXPECT_EQ(assets->Calls.Last("LoadContentCatalogAsync").Args["url"], "https://cdn.example/live/cat.json");

    // A failed start is not remembered: this load asks for the catalog a second time, and the fake
    // now answers normally.
    auto retry = service.LoadPopupAsync("s", "e1");
    ASSERT_TRUE(retry.Succeeded()) << retry.Error();
    EXPECT_EQ(assets->Calls.Count("LoadContentCatalogAsync"), 2u);
    EXPECT_EQ(retry.Result().Address, "s.e1");
    EXPECT_TRUE(service.LoadWidgetAsync("s", "e1").Failed()) << "no widget asset";
    EXPECT_TRUE(service.LoadAsync("").Failed());
    // The second release of the same asset has no effect. The count of 2 is made up of the widget
    // load that failed, whose handle the service gives back itself, and this asset once.
    service.Release(&retry.Result());
    service.Release(&retry.Result());
    EXPECT_EQ(assets->Calls.Count("Release"), 2u) << "the failed widget load's handle, then this one once";
}

TEST_F(AddressableAssetServiceTest, TheAssetSystemsHooksServeOnlyTheSourcesUrls) {
    ASSERT_TRUE(service.EnsureInitializedAsync().Succeeded());
    // The placeholder host is swapped for the base address and folder while the rest of the path
    // is kept. An address on another host passes through unchanged.
    EXPECT_EQ(assets->Transform("https://pemrak-offers.invalid/a.json"), "https://cdn.example/live/a.json");
    EXPECT_EQ(assets->Transform("https://other.example/a.json"), "https://other.example/a.json");
    // The token is set after the start, yet the hook uses it, so it is looked up when a request is
    // made and not fixed at initialization.
    service.SetToken("tok");
    engine::WebRequestOptions own{.Url = "https://cdn.example/live/a.json"};
    engine::WebRequestOptions other{.Url = "https://other.example/a.json"};
    assets->Hook(own);
    assets->Hook(other);
    EXPECT_EQ(own.Headers, (engine::WebHeaders{{"Authorization", "Bearer tok"}}));
    EXPECT_TRUE(other.Headers.empty()) << "the token never goes to another host";
}

} // namespace
