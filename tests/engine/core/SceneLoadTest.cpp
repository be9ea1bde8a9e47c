/*
 * Steps the scene loader frame by frame and checks its progress, its activation and the order of
 * what it reports. The fixture registers two scenes whose builders put a Marker on a root object.
 * That marker and the loader's two signals write to one shared journal, so a single comparison
 * covers both load events and object lifetimes.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Marker : public Component {
public:
    explicit Marker(std::vector<std::string>& j) : journal(j) {}

protected:
    void Awake() override { journal.push_back(GetGameObject().Name() + ":Awake"); }
    void OnDestroy() override { journal.push_back(GetGameObject().Name() + ":OnDestroy"); }

private:
    std::vector<std::string>& journal;
};

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        auto& scenes = driver.Runtime.Scenes();
        // The last argument sets how many frames a load takes to reach 0.9: ten here, four for
        // Map.
        scenes.Register("Home", [this](Scene& s) { s.CreateObject("HomeRoot").AddComponent<Marker>(journal); }, 10);
        scenes.Register("Map", [this](Scene& s) { s.CreateObject("MapRoot").AddComponent<Marker>(journal); }, 4);
        scenes.LoadStarted.Add([this](const std::string& n) { journal.push_back("started:" + n); });
        scenes.SceneLoaded.Add([this](const std::string& n) { journal.push_back("loaded:" + n); });
    }
    std::vector<std::string> journal; // outlives the runtime, whose shutdown still writes to it
    testing_support::FrameDriver driver;
};

TEST_F(SceneLoadTest, ProgressRisesToNinetyPercentAndWaitsForActivation) {
    auto load = driver.Runtime.Scenes().LoadSceneAsync("Home");
    ASSERT_TRUE(load);
    // Must be set before the first step, or the load would activate as soon as its ten frames are
    // up.
    load->AllowSceneActivation = false;
    driver.Step(5);
    // Five of ten frames give 0.9 * 5 / 10 = 0.45.
    EXPECT_NEAR(load->Progress(), 0.45f, 1e-4);
    driver.Step(20);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(driver.Runtime.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"started:Home"}));

    bool completed = false;
    load->OnCompleted([&] { completed = true; });
    load->AllowSceneActivation = true;
    driver.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(load->Progress(), 1.f);
    EXPECT_EQ(driver.Runtime.Scenes().ActiveSceneName(), "Home");
    EXPECT_EQ(journal, (std::vector<std::string>{"started:Home", "HomeRoot:Awake", "loaded:Home"}));
}

TEST_F(SceneLoadTest, NextLoadReplacesTheSceneButKeepsPersistentObjects) {
    driver.Runtime.Scenes().LoadScene("Home");
    driver.Step();
    Scene* home = driver.Runtime.Scenes().ActiveScene();
    GameObject& keeper = home->CreateObject("Services");
    keeper.AddComponent<Marker>(journal);
    driver.Runtime.Scenes().KeepAcrossLoads(keeper);
    // The plain reference would dangle if the load destroyed the object, so survival is checked
    // through the weak handle first.
    Weak<GameObject> weakKeeper(&keeper);
    journal.clear();

    driver.Runtime.Scenes().LoadSceneAsync("Map");
    // Four frames are Map's whole load, and activation falls in the last of them.
    driver.Step(4);
    // The old root goes before the new one awakes, and no "Services:OnDestroy" appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"started:Map", "HomeRoot:OnDestroy", "MapRoot:Awake", "loaded:Map"}));
    ASSERT_TRUE(weakKeeper);
    EXPECT_TRUE(keeper.ActiveInHierarchy());
    // The kept object carries a Marker too, yet the search returns the new scene's.
    EXPECT_EQ(driver.Runtime.FindObjectOfType<Marker>()->GetGameObject().Name(), "MapRoot");
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorNotACrash) {
    LogCapture capture;
    EXPECT_FALSE(driver.Runtime.Scenes().Exists("Nowhere"));
    EXPECT_TRUE(driver.Runtime.Scenes().Exists("Home"));
    EXPECT_EQ(driver.Runtime.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

} // namespace
