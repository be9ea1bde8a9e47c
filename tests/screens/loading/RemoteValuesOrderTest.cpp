/*
 * Checks the order in which RemoteValuesHandler reaches its consumers by reading it back from the
 * log. The fixture hands out unreadable texts so that consumers leave error lines, and adds two
 * probes for the ad manager's question and the breadcrumb. Trail turns the captured lines into
 * names, which are compared with FullOrder. Each test clears the log just before the run it
 * measures, since lines from the setup or from an earlier run would otherwise join the trail.
 */
#include "LoadingFixture.h"

#include "foundation/design/DesignData.h"
#include "liveops/InGameEventsManager.h"
#include "sdk/crash/CrashlyticsSdk.h"
#include "services/PlayerRecordOperations.h"
#include "shop/OdeeoIntergration.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Controller::RemoteValuesHandler;
using Darvost::Services::AppLovinManager;
using loading_tests::LoadingFixture;

// Breadcrumbs go into the game's log, so they take their place among the
// consumers' own lines; the ad manager's switches are noted as they stand then.
class BreadcrumbProbe final : public sdk::CrashlyticsSdk {
public:
    void Log(const std::string& message) override {
        engine::Log::Info("[BreadcrumbProbe] " + message);
        // Copied at this moment because a check after Apply could not tell whether the switches
        // were set before or after the breadcrumb.
        FrequencyAtBreadcrumb = AppLovinManager::InterstitialFrequency;
        AppOpenAtBreadcrumb = AppLovinManager::IsAppOpenAdEnabled;
    }
    // Neither 30 nor 45, so a probe that was never called cannot pass for one that saw a real
    // value.
    int FrequencyAtBreadcrumb = -1;
    bool AppOpenAtBreadcrumb = false;
};

// Every consumer is handed a remote text it cannot read, so each one leaves
// its own error line when its turn comes; the order of those lines in the log
// is the order in which the handler reached the consumers.
class RemoteValuesOrderTest : public LoadingFixture {
protected:
    // An object that is opened but neither has a quoted key nor is closed, so it is not valid
    // JSON.
    static constexpr const char* Broken = "{not json";
    // What each consumer writes when its turn comes, by the name the trail uses.
    inline static const std::vector<std::pair<std::string, std::string>> Marks{
        {"LevelDesign", "Parse Remote Config "},
        {"DesignData", "[DesignData] ApplyRemoteConfig"},
        {"OdeeoIntergration", "[OdeeoIntergartion] ApplyRemoteConfig"},
        {"TilvaroUserData", "[TilvaroUserData] ApplyRemoteConfig"},
        {"MisplayHexIntegration", "[MisplayHexIntegration] ApplyRemoteConfig"},
        {"GMAImmersiveIntegration", "[GMAImmersiveIntegration] ApplyRemoteConfig"},
        {"InGameEventsManager", "[InGameEventsManager] ApplyRemoteConfig"},
        {"AlmediaIntegration", "[AlmediaIntegration] ApplyRemoteConfig"},
        {"VybsIntegration", "[VybsIntegration] ApplyRemoteConfig"},
        {"FluentIntegration", "[FluentIntegration] ApplyRemoteConfig"},
        {"EventPopupManager", "[EventPopupManager] ApplyRemoteConfig"},
        {"AppLovinManager", "[AdRemovalProbe]"},
        {"remote_configs_applied", "[BreadcrumbProbe] "},
        {"ForceUpdate", "[UpdateNotice] Request"},
    };
    // The expected order is simply the order of Marks, so a new consumer has to be entered there
    // at the place where the handler reaches it.
    static std::vector<std::string> FullOrder() {
        std::vector<std::string> out;
        for (const auto& [name, mark] : Marks) out.push_back(name);
        return out;
    }

    RemoteValuesOrderTest() {
        FirebaseManager::IsFirebaseReady = true;
        sdk::SdkRegistry::Install(probe);
        // The ad manager's step asks whether ads are removed before it sets its switches.
        adRemoval = PlayerRecordOperations::IsNoAdsActivated.Get();
        PlayerRecordOperations::IsNoAdsActivated = [this] {
            engine::Log::Info("[AdRemovalProbe] asked");
            return adRemoval ? adRemoval() : TilvaroUserData::Instance().SecuredData.IsNoAdsActivated();
        };

        engine::GameObject& object = Create("GameConfigController");
        object.SetActive(false);
        holder = &object.AddComponent<GameConfigController>();
        object.SetActive(true);
        holder->Puzzles = Broken;
        holder->CouponPresentConfigs = Broken;
        holder->BoosterConfig = Broken;
        holder->OdeeoConfig = Broken;
        holder->MistplayConfigV2 = Broken;
        holder->GMAImmersiveAdConfig = Broken;
        holder->IgnoreEventOfferIds = Broken;
        holder->AlmediaConfig = Broken;
        holder->VybsConfig = Broken;
        holder->FluentConfig = Broken;
        holder->ActiveEventPopups = Broken;
        // These three stay valid, unlike the texts: the ad manager's switches and the update
        // notice must visibly change.
        holder->interstitialFrequency = 45;
        holder->enableAppOpenAd = true;
        holder->ForceUpdate = true;
    }
    // The hook is static and the wrapper captures this fixture, so leaving it in place would let a
    // later test call into a destroyed object.
    ~RemoteValuesOrderTest() override { PlayerRecordOperations::IsNoAdsActivated = adRemoval; }

    // The persistent components the handler reaches, but those named in `missing`.
    void CreateComponents(const std::vector<std::string>& missing = {}) {
        // True for a component that is not listed as missing; the names are those used in Marks,
        // so one list serves both the setup and the expectation.
        auto wanted = [&missing](const char* name) {
            return std::find(missing.begin(), missing.end(), name) == missing.end();
        };
        if (wanted("DesignData")) Create("DesignData").AddComponent<Design::DesignData>();
        if (wanted("OdeeoIntergration")) Create("Odeeo").AddComponent<OdeeoIntergration>();
        if (wanted("MisplayHexIntegration")) Create("Misplay").AddComponent<MisplayHexIntegration>();
        if (wanted("GMAImmersiveIntegration")) Create("Gma").AddComponent<GMAImmersiveIntegration>();
        if (wanted("InGameEventsManager")) Create("InGameEvents").AddComponent<InGameEvents::InGameEventsManager>();
        driver.Step();
    }

    // The consumers in the order their lines came, each once; a step the
    // handler reported as failed reads "<name> failed".
    std::vector<std::string> Trail() const {
        std::vector<std::string> out;
        // Drops only repeats that follow each other directly. A consumer writing two lines in a
        // row counts once, but one that is reached again later appears again and breaks the
        // comparison.
        auto add = [&out](const std::string& name) {
            if (out.empty() || out.back() != name) out.push_back(name);
        };
        for (const engine::LogLine& line : log.Lines()) {
            // Failure lines are handled first and never reach the marks. From "Remote values:
            // DesignData failed: no DesignData" the text between the prefix and " failed" is cut
            // out, giving "DesignData failed".
            if (const size_t at = line.Text.find("Remote values: "); at != std::string::npos) {
                const size_t from = at + std::string("Remote values: ").size();
                add(line.Text.substr(from, line.Text.find(" failed", from) - from) + " failed");
                continue;
            }
            // The first mark found decides, and the break keeps one line from standing for two
            // consumers.
            for (const auto& [name, mark] : Marks)
                if (line.Text.find(mark) != std::string::npos) {
                    add(name);
                    break;
                }
        }
        return out;
    }

    // Member initialisers run before the constructor body, so the probe already exists when it is
    // installed there.
    std::shared_ptr<BreadcrumbProbe> probe = std::make_shared<BreadcrumbProbe>();
    std::function<bool()> adRemoval;
    GameConfigController* holder = nullptr;
};

TEST_F(RemoteValuesOrderTest, TheConsumersAreReachedInTheirFixedOrder) {
    CreateComponents();
    log.Clear();

    RemoteValuesHandler::Apply();

    EXPECT_EQ(Trail(), FullOrder());
    // The ad manager's switches are set between its question and the breadcrumb.
    EXPECT_EQ(probe->FrequencyAtBreadcrumb, 45);
    EXPECT_TRUE(probe->AppOpenAtBreadcrumb);
    EXPECT_TRUE(UpdateNotice::IsPending());
}

// Goes through the fetch event twice and measures only the second round, to show that the order
// does not depend on a first-time setup.
TEST_F(RemoteValuesOrderTest, AFetchAfterTheFirstGoesThroughTheSameOrderAgain) {
    CreateComponents();
    RemoteValuesHandler::Subscribe(*holder);
    holder->OnRemoteConfigFetchSucceeded.Invoke();
    log.Clear();
    // A new value, since 45 is already in place from the first fetch and would not show that the
    // second one was applied.
    holder->interstitialFrequency = 50;

    holder->OnRemoteConfigFetchSucceeded.Invoke();

    EXPECT_EQ(Trail(), FullOrder());
    EXPECT_EQ(probe->FrequencyAtBreadcrumb, 50);
}

// A consumer whose component is missing fails its step alone: the steps after
// it still come, in their order.
class RemoteValuesOrderFailureTest : public RemoteValuesOrderTest,
                                     public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(RemoteValuesOrderFailureTest, TheLaterStepsStillRunInOrder) {
    const std::vector<std::string>& missing = GetParam();
    CreateComponents(missing);
    log.Clear();

    RemoteValuesHandler::Apply();

    std::vector<std::string> expected = FullOrder();
    // A missing component cannot write its own line, so in its place in the order only the
    // handler's failure line is expected.
    for (std::string& name : expected)
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) name += " failed";
    EXPECT_EQ(Trail(), expected);
    EXPECT_EQ(probe->FrequencyAtBreadcrumb, 45);
    EXPECT_TRUE(UpdateNotice::IsPending());
}

// Each component is missing once on its own and then all five together, so that neighbouring
// failures are covered too.
INSTANTIATE_TEST_SUITE_P(MissingComponents, RemoteValuesOrderFailureTest,
                         ::testing::Values(std::vector<std::string>{"DesignData"},
                                           std::vector<std::string>{"OdeeoIntergration"},
                                           std::vector<std::string>{"MisplayHexIntegration"},
                                           std::vector<std::string>{"GMAImmersiveIntegration"},
                                           std::vector<std::string>{"InGameEventsManager"},
                                           std::vector<std::string>{"DesignData", "OdeeoIntergration",
                                                                    "MisplayHexIntegration", "GMAImmersiveIntegration",
                                                                    "InGameEventsManager"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
                             // A single missing component gives the test its name. Any longer list
                             // is called AllFive, so a second such list would need a name of its
                             // own, as test names must be unique.
                             return info.param.size() == 1 ? info.param.front() : std::string("AllFive");
                         });

// The question is logged before it throws, so the trail shows the ad manager twice: first as
// reached, then as failed. The handler has to catch the exception for the two steps after it to
// run.
TEST_F(RemoteValuesOrderTest, AThrowingAdRemovalQuestionStillLeavesTheBreadcrumbAndTheNotice) {
    CreateComponents();
    PlayerRecordOperations::IsNoAdsActivated = []() -> bool {
        engine::Log::Info("[AdRemovalProbe] asked");
        throw std::runtime_error("record unreadable");
    };
    log.Clear();

    RemoteValuesHandler::Apply();

    std::vector<std::string> expected = FullOrder();
    // The failure belongs right after the ad manager's own entry, which is directly before the
    // breadcrumb.
    expected.insert(std::find(expected.begin(), expected.end(), "remote_configs_applied"), "AppLovinManager failed");
    EXPECT_EQ(Trail(), expected);
    EXPECT_EQ(probe->FrequencyAtBreadcrumb, 30) << "the switches keep their values";
    EXPECT_TRUE(UpdateNotice::IsPending());
}

} // namespace
