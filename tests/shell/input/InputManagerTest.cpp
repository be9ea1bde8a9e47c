/*
 * Tests the touch gate of InputManager: a static flag and the scene's event dispatcher, which
 * close together and open together again after a delay or on request. Some tests click two buttons
 * whose handlers ask the gate, others call the manager directly and step the clock up to and past
 * the reopening time. The last two load a scene, to see that a pending reopening carries over and
 * that a single manager remains.
 */
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/input/InputManager.h"
#include "support/UiSceneFixture.h"

#include <string>
#include <vector>

namespace {

using Corvend::InputManager;

// Two buttons whose handlers follow the game's pattern: ask the gate
// (0.25 s, closing) and act only when it lets the tap through.
class InputManagerTest : public testing_support::UiSceneFixture {
protected:
    void SetUp() override {
        // The base comes first, since MakeButton places its objects on the canvas of the scene.
        UiSceneFixture::SetUp();
        // The flag is static and would carry a closed gate over from whatever ran before in this
        // process.
        InputManager::isTouchAvailable = true;
        // With a width of 300, the buttons at 100 and 500 do not overlap, so each click has one
        // possible target.
        first = &MakeButton("First", 100);
        second = &MakeButton("Second", 500);
        gate = InputManager::Instance();
        driver.Step();
    }
    // Some tests end with the gate closed. Opening it here keeps that from reaching the next test.
    void TearDown() override { InputManager::isTouchAvailable = true; }

    engine::GameObject& MakeButton(const std::string& name, float x) {
        engine::GameObject& object = Place(*canvasObject, name, {x, 800, 300, 200});
        object.AddComponent<engine::Image>();
        // The name is captured by value, because the reference parameter is gone by the time a
        // click calls the handler.
        object.AddComponent<engine::Button>().OnClick.Add([this, name] {
            if (!InputManager::Instance()->canInput(0.25f, true)) return;
            acted.push_back(name);
        });
        return object;
    }

    // A weak handle reads as null once the manager is destroyed, which lets the scene tests tell
    // whether the first manager survived.
    engine::Weak<InputManager> gate;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    std::vector<std::string> acted;
};

TEST_F(InputManagerTest, SecondTapWithinTheGateIsIgnoredAndLaterOnesAct) {
    pointer.Click(*first);
    // The buttons share one gate, so the tap on the first also shuts out a tap on the second.
    pointer.Click(*second);
    EXPECT_EQ(acted, std::vector<std::string>{"First"});
    EXPECT_FALSE(events->Enabled()) << "no button reacts while the gate is closed";

    driver.StepSeconds(0.25);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(events->Enabled());
    pointer.Click(*second);
    EXPECT_EQ(acted, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(InputManagerTest, HandlerAskingWhileClosedGetsFalse) {
    // This first question also closes the gate. The two after it are refused alike, whether or not
    // they ask for closing.
    ASSERT_TRUE(gate->canInput(0.25f, true));
    EXPECT_FALSE(gate->canInput(0.25f, true));
    EXPECT_FALSE(gate->canInput(0.25f, false));
}

TEST_F(InputManagerTest, AskingWithoutClosingLeavesInputOpen) {
    // Without closing, the call only answers: flag and dispatcher stay as they are, so the click
    // below acts with no wait.
    EXPECT_TRUE(gate->canInput(0.25f, false));
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(events->Enabled());
    pointer.Click(*first);
    EXPECT_EQ(acted, std::vector<std::string>{"First"});
}

TEST_F(InputManagerTest, AClosedGateKeepsItsOwnReopeningTime) {
    // The reopening is due at 1 s. The checks fall at 0.5 s and 0.95 s, still closed, and at 1.01
    // s, open. Had the refused call started its own 0.25 s, the gate would be open at the first
    // check.
    gate->DisableTouchForDelay(1);
    EXPECT_FALSE(gate->canInput(0.25f, true)) << "refused, and it changes nothing";
    driver.StepSeconds(0.5);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "the refused call started no 0.25 s re-enable";
    driver.StepSeconds(0.45);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    driver.StepSeconds(0.06);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(events->Enabled());
}

TEST_F(InputManagerTest, ANewDelayReplacesThePendingOne) {
    gate->DisableTouchForDelay(1);
    // A new call replaces the pending time even when it is shorter: the gate opens after 0.25 s
    // and not after 1 s.
    gate->DisableTouchForDelay(0.25f);
    driver.StepSeconds(0.3);
    EXPECT_TRUE(InputManager::isTouchAvailable) << "the shorter delay replaced the longer";

    gate->DisableTouchForDelay(0.25f);
    driver.StepSeconds(0.1);
    // Called at 0.1 s, this moves the reopening from 0.25 s to 0.6 s. The check at 0.4 s finds the
    // gate closed, and the one at 0.65 s finds it open.
    gate->DisableTouchForDelay(0.5f);
    driver.StepSeconds(0.3);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "the first re-enable was cancelled";
    driver.StepSeconds(0.25);
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(InputManagerTest, ReopeningFollowsScaledGameTime) {
    gate->DisableTouchForDelay(0.25f);
    // At scale 0 the delay makes no progress, so a whole second of frames leaves the gate closed.
    // Back at scale 1, the next 0.3 s cover the 0.25 s.
    driver.Runtime.Time().SetTimeScale(0);
    driver.StepSeconds(1);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    driver.Runtime.Time().SetTimeScale(1);
    driver.StepSeconds(0.3);
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(InputManagerTest, DisableTouchHasNoReopeningAndEnableTouchReopens) {
    gate->DisableTouch();
    // Twice the longest delay used in these tests, so a reopening left pending by mistake would
    // show.
    driver.StepSeconds(2);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    EXPECT_FALSE(events->Enabled());
    gate->EnableTouch();
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(events->Enabled());
}

// Navigation closes the gate just before a load; the re-enable runs in the new
// scene and opens that scene's dispatcher.
TEST_F(InputManagerTest, PendingReopeningSurvivesASceneLoadAndOpensTheNewDispatcher) {
    engine::EventSystem* next = nullptr;
    driver.Runtime.Scenes().Register(
        "Next",
        [&next](engine::Scene& loaded) {
            next = &loaded.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
            // The new dispatcher starts switched off, so finding it enabled later shows that the
            // pending reopening reached it.
            next->SetEnabled(false);
        },
        0);
    // Starts the 0.25 s reopening in the old scene; it is still pending when the next one loads.
    ASSERT_TRUE(gate->canInput(0.25f, true));
    driver.Runtime.Scenes().LoadScene("Next");
    driver.Step();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(gate.Get(), nullptr) << "the manager lives across the load";
    EXPECT_FALSE(InputManager::isTouchAvailable);

    driver.StepSeconds(0.25);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(next->Enabled());
    // The manager must not hold on to the dispatcher of the scene that is gone, so it has to find
    // the new one.
    EXPECT_EQ(gate->GetEventSystem(), next);
}

TEST_F(InputManagerTest, ASceneThatBringsItsOwnManagerKeepsTheFirst) {
    driver.Runtime.Scenes().Register(
        "WithManager", [](engine::Scene& loaded) { loaded.CreateObject("Input").AddComponent<InputManager>(); }, 0);
    driver.Runtime.Scenes().LoadScene("WithManager");
    driver.Step();
    // The handle was taken before the load, so a live one means that the first manager stayed and
    // the scene's own was the one to go. The count of one below confirms that no second is left.
    ASSERT_NE(gate.Get(), nullptr);
    EXPECT_EQ(InputManager::Instance(), gate.Get());
    EXPECT_EQ(driver.Runtime.FindObjectsOfType<InputManager>().size(), 1u);
}

} // namespace
