/*
 * Runs the game's configuration start-up twice in one test, once with a remote_config.json on disk
 * and once without. Launch builds a scene with the config holder and the design data, lets the
 * fetch finish over some frames and copies the results into an Outcome. Both launches share the
 * fixture's folder and preferences, so the second also shows that the first one's remote values do
 * not stick.
 */
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/tasks/MainThread.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/design/DesignData.h"
#include "sdk/core/SdkRegistry.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Launches of the game's foundation on the real local remote configuration,
// reading remote_config.json from a data folder of the test's own.
class GameConfigLaunchTest : public ::testing::Test {
protected:
    // The folder member already exists when this body runs, so its path can be handed to the
    // engine here.
    GameConfigLaunchTest() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        RemoteConfigHooks::IsFirebaseReady = [] { return true; };
    }
    ~GameConfigLaunchTest() override {
        RemoteConfigHooks::Reset();
        sdk::SdkRegistry::ResetAll();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    struct Outcome {
        bool FetchCompleted = false;
        int32_t InterstitialFrequency = 0;
        std::vector<SkillButtonID> BoostersInUse;
        bool ReportedError = false;
    };

    // One launch: a fresh process's stand-in, holder and design data; the
    // remote-values handler applies the design data as start-up does.
    Outcome Launch() {
        // SDK state is process-wide and would otherwise carry over from the previous launch.
        sdk::SdkRegistry::ResetAll();
        testing_support::FrameDriver driver;
        driver.LoadEmptyScene("Main");
        engine::Scene& scene = *driver.Runtime.Scenes().ActiveScene();
        auto& holder = scene.CreateObject("GameConfig").AddComponent<GameConfigController>();
        auto& design = scene.CreateObject("Design").AddComponent<Design::DesignData>();
        // Must be added before Initialize, or a fetch that succeeds inside that call would go
        // unheard.
        holder.OnRemoteConfigFetchSucceeded.Add([&design] { design.ApplyRemoteConfig(); });
        engine::LogCapture log;
        holder.Initialize();
        driver.Step(10);
        // The values are copied out because the scene's components do not outlive the local
        // driver.
        return {holder.fetchCompleted, holder.interstitialFrequency, design.BoostersInUse.BoosterIdsInUse,
                log.Contains("[GameConfigController] Fetch result: Error")};
    }

    testing_support::TempFolder folder;
};

TEST_F(GameConfigLaunchTest, ARemoteFileChangesTheGameAndWithoutItTheDesignValuesHold) {
    // BoostersInUse is a string that itself holds JSON, hence the escaped quotes. Both values
    // differ from the design ones (45 against 30, SHAKE against BREAK), so a launch that ignored
    // the file would fail.
    folder.Write("remote_config.json", R"({
        "interstitialFrequency": 45,
        "BoostersInUse": "[{\"Id\":\"UNDO\"},{\"Id\":\"REROLL\"},{\"Id\":\"ROTATE\"},{\"Id\":\"SHAKE\"}]"
    })");
    Outcome remote = Launch();
    EXPECT_TRUE(remote.FetchCompleted);
    EXPECT_EQ(remote.InterstitialFrequency, 45);
    EXPECT_EQ(remote.BoostersInUse,
              (std::vector<SkillButtonID>{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE, SkillButtonID::SHAKE}));

    std::filesystem::remove(folder / "remote_config.json");
    // Nothing published is a completed fetch with no values: no error, and the design values hold.
    Outcome design = Launch();
    EXPECT_TRUE(design.FetchCompleted);
    EXPECT_FALSE(design.ReportedError);
    EXPECT_EQ(design.InterstitialFrequency, 30);
    EXPECT_EQ(design.BoostersInUse,
              (std::vector<SkillButtonID>{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE, SkillButtonID::BREAK}));
}

} // namespace
