/*
 * Checks three small scene components without a full shell scene: a pulsing button, static build
 * information, and a spinning object. The fixture loads a bare scene, tests add components to
 * fresh objects, and the driver advances time so that tweens and transforms can be read back. The
 * build information is static, so its test resets it at both ends.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "shell/popups/ButtonPulse.h"
#include "shell/popups/Darvost/Common/RotateSelf.h"
#include "shell/popups/GameVersionInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell_ui_tests {
namespace {

class PopupWidgetsTest : public ShellUiFixture {
protected:
    void SetUp() override { scene = &LoadScene("Widgets", [](engine::Scene&) {}); }
    engine::GameObject& Make(const std::string& name) { return scene->CreateObject(name); }

    engine::Scene* scene = nullptr;
};

TEST_F(PopupWidgetsTest, ButtonPulseStartsAfterItsDelayAndEndsAtItsScale) {
    engine::GameObject& button = Make("Button");
    button.AddComponent<ButtonPulse>();
    driver.StepSeconds(1.45);
    // The samples at 1.45 s and 1.55 s bracket the start of the pulse, so the delay must end
    // between them.
    EXPECT_FALSE(engine::Tweens::IsTweening(button));
    driver.StepSeconds(0.1);
    EXPECT_TRUE(engine::Tweens::IsTweening(button));
    float smallest = 1;
    // 180 frames of 1/60 s give 3 s, enough for the 2.8 s that eight passes take.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        driver.Step();
        smallest = std::min(smallest, button.GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(smallest, 0.95f, 0.005f);
    EXPECT_FALSE(engine::Tweens::IsTweening(button)) << "eight passes of 0.35 s";
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1) << "an even number of yoyo passes ends where it began";
}

TEST_F(PopupWidgetsTest, ButtonPulseWaitsInRealTime) {
    engine::GameObject& button = Make("Button");
    button.AddComponent<ButtonPulse>();
    // With game time frozen, a delay counted in scaled time would never end.
    driver.Runtime.Time().SetTimeScale(0);
    driver.StepSeconds(1.55);
    EXPECT_TRUE(engine::Tweens::IsTweening(button));
}

TEST_F(PopupWidgetsTest, VersionInfoFillsOnlyEmptyValues) {
    GameVersionInfo::ResetForTests();
    auto& first = Make("First").AddComponent<GameVersionInfo>();
    (void)first;
    EXPECT_EQ(GameVersionInfo::BUILD_VERSION(), "");
    engine::GameObject& a = Make("A");
    // Keeping the object inactive lets the fields be set before activation publishes them to the
    // static values.
    a.SetActive(false);
    auto& one = a.AddComponent<GameVersionInfo>();
    one.BuildVersion = "1.4.0";
    a.SetActive(true);
    engine::GameObject& b = Make("B");
    b.SetActive(false);
    auto& two = b.AddComponent<GameVersionInfo>();
    two.BuildVersion = "9.9.9";
    two.BuildNumber = "412";
    b.SetActive(true);
    // The earlier non-empty version wins over 9.9.9, while the number, which A left unset, comes
    // from B.
    EXPECT_EQ(GameVersionInfo::BUILD_VERSION(), "1.4.0");
    EXPECT_EQ(GameVersionInfo::BUILD_NUMBER(), "412");
    EXPECT_EQ(GameVersionInfo::BUILD_TIME(), "");
    GameVersionInfo::ResetForTests();
}

TEST_F(PopupWidgetsTest, RotateSelfTurnsAtItsSpeed) {
    struct Case {
        engine::Vector3 direction;
        float speed;
        float expectedZ; // after one second
    };
    // A zero direction turns like {0, 0, -1}: 50 degrees per second gives -50 after one second.
    const Case cases[] = {{{0, 0, -1}, 50, -50}, {{0, 0, 0}, 50, -50}, {{0, 0, 1}, 90, 90}};
    for (const Case& c : cases) {
        engine::GameObject& spinner = Make("Spinner");
        auto& rotate = spinner.AddComponent<Darvost::Common::RotateSelf>();
        rotate.direction = c.direction;
        rotate.speed = c.speed;
        driver.StepSeconds(1);
        // The tolerance is 2 % of the speed, 1 degree at 50, slightly more than one frame's turn
        // of about 0.83.
        EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, c.expectedZ, std::abs(c.speed) * 0.02f);
        driver.Runtime.Destroy(spinner);
    }
}

} // namespace
} // namespace shell_ui_tests
