/*
 * Clicks the shell's switch and settings buttons and checks what follows in the player's profile,
 * the click sound, the vibration requests and the picture or panel on show. A test builds its
 * buttons, steps the driver for a first frame, then clicks and looks at the results. The touch
 * gate is static state shared by the buttons: a click can close it for 0.25 s, so a test that
 * clicks or presses again first steps the clock past that time, or stays inside it to see the
 * refusal.
 */
#include "ShellAudioFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/audio/ButtonAnimation.h"
#include "shell/audio/MusicButton.h"
#include "shell/audio/NotificationButton.h"
#include "shell/audio/OptionPanel.h"
#include "shell/audio/SettingButton.h"
#include "shell/audio/SoundButton.h"
#include "shell/theme/ThemeManager.h"

namespace shell_audio_tests {
namespace {

using namespace Corvend;

class SwitchButtonsTest : public ShellAudioTest {
protected:
    // A clickable button with a picture, at its own spot of the canvas.
    engine::GameObject& MakeButton(const std::string& name) {
        // The counter moves each new button 220 to the right, more than its width of 200: the
        // first sits at 100, the second at 320, so a click meant for one cannot land on the other.
        engine::GameObject& object = Place(*canvasObject, name, {100.f + 220.f * buttons++, 800, 200, 200});
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        return object;
    }
    // Clicks, then waits out the touch gate.
    void Click(engine::GameObject& object) {
        // Drops the sounds of earlier clicks, so a Played check that follows speaks of this click
        // alone. The vibration requests are not cleared here and go on adding up.
        audio.Sounds().Clear();
        pointer.Click(object);
        // 0.3 s is longer than the 0.25 s for which a click closes the gate, so the next Click is
        // not swallowed.
        driver.StepSeconds(0.3);
    }
    static const engine::Sprite& Picture(engine::GameObject& object) {
        // Needs an object with an Image, such as one from MakeButton, since the pointer is used
        // unchecked.
        return object.GetComponent<engine::Image>()->GetSprite();
    }

    // Starts at 0 in each test, because gtest builds a new fixture object for each one.
    int buttons = 0;
};

TEST_F(SwitchButtonsTest, SoundButtonTogglesBeforeTheClickSoUnmutingIsHeard) {
    engine::GameObject& object = MakeButton("Sound");
    engine::GameObject& onPanel = object.CreateChild("On");
    engine::GameObject& offPanel = object.CreateChild("Off");
    SoundButton& button = object.AddComponent<SoundButton>();
    button.pnlSoundOn = &onPanel;
    button.pnlSoundOff = &offPanel;
    // The panels were assigned after the component was added, so the object goes off and on again
    // to enable the button with both fields in place.
    button.GetGameObject().SetActive(false);
    button.GetGameObject().SetActive(true);
    driver.Step();
    EXPECT_TRUE(onPanel.ActiveSelf());
    EXPECT_FALSE(offPanel.ActiveSelf());

    Click(object);
    EXPECT_FALSE(profile->IsSoundEnabled());
    EXPECT_FALSE(Played("button_click")) << "switched off before the click sound";
    EXPECT_FALSE(onPanel.ActiveSelf());
    EXPECT_TRUE(offPanel.ActiveSelf());
    EXPECT_EQ(vibrator.Requests().size(), 1u) << "the vibration of the feedback still comes";

    Click(object);
    EXPECT_TRUE(profile->IsSoundEnabled());
    // The toggle runs before the feedback, so by the time the click sound is asked for, sound is
    // on again. In the other order this click would be silent and the one before it audible.
    EXPECT_TRUE(Played("button_click"));
    EXPECT_TRUE(onPanel.ActiveSelf());
}

TEST_F(SwitchButtonsTest, MusicAndNotificationButtonsClickFirstAndSwapTheirPicture) {
    const engine::Sprite on = engine::Sprite::Named("music_on");
    const engine::Sprite off = engine::Sprite::Named("music_off");
    engine::GameObject& musicObject = MakeButton("Music");
    MusicButton& music = musicObject.AddComponent<MusicButton>();
    music.musicOnSprite = on;
    music.musicOffSprite = off;
    engine::GameObject& notificationObject = MakeButton("Notification");
    NotificationButton& notification = notificationObject.AddComponent<NotificationButton>();
    notification.notificationOnSprite = on;
    notification.notificationOffSprite = off;
    // As with the sound button, the sprites came after AddComponent, so both objects are enabled
    // anew to show them.
    for (engine::GameObject* object : {&musicObject, &notificationObject}) {
        object->SetActive(false);
        object->SetActive(true);
    }
    driver.Step();
    EXPECT_EQ(Picture(musicObject), on);

    Click(musicObject);
    EXPECT_FALSE(profile->IsMusicEnabled());
    EXPECT_TRUE(Played("button_click"));
    EXPECT_EQ(Picture(musicObject), off);
    // Both buttons use the same two sprites, so a button that followed the other's switch would
    // already show the off picture here.
    EXPECT_EQ(Picture(notificationObject), on) << "each button follows its own switch";

    Click(notificationObject);
    EXPECT_FALSE(profile->IsNotificationEnabled());
    EXPECT_EQ(Picture(notificationObject), off);

    // No click and no frame comes between the toggle and the check, so the picture has to change
    // within this call.
    profile->ToggleMusicStatus();
    EXPECT_EQ(Picture(musicObject), on) << "a change made elsewhere shows at once";
}

TEST_F(SwitchButtonsTest, SettingsOpenThroughTheGateWithFeedback) {
    int opened = 0;
    // The hook is static and holds a reference to a local of this test, so it may be called only
    // while the test runs.
    SettingsScreenHook::Open = [&] { ++opened; };
    engine::GameObject& object = MakeButton("Settings");
    object.AddComponent<SettingButton>();
    driver.Step();

    // Clicks through the pointer and not through Click, whose wait of 0.3 s would reopen the gate
    // before the check that it is closed.
    pointer.Click(object);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Played("button_click"));
    EXPECT_FALSE(InputManager::isTouchAvailable);

    object.SetActive(false);
    object.SetActive(true);
    // The first click closed the gate. Without this wait the second one would be refused and the
    // count would stay at 1.
    driver.StepSeconds(0.3);
    pointer.Click(object);
    EXPECT_EQ(opened, 2) << "re-enabling does not bind the click twice";
}

TEST_F(SwitchButtonsTest, OptionPanelHidesTheThemeButtonWithThemesOffAndHoldsTheGate) {
    int opened = 0;
    SettingsScreenHook::Open = [&] { ++opened; };
    engine::GameObject& themeButton = MakeButton("Theme");
    engine::GameObject& panelObject = scene->CreateObject("Options");
    OptionPanel& panel = panelObject.AddComponent<OptionPanel>();
    panel.themeSettingButton = &themeButton;
    // Set before the first frame, so the panel already finds themes off and its button assigned
    // when that frame runs.
    ThemeManager::Instance()->UIThemeEnabled = false;
    driver.Step();
    EXPECT_FALSE(themeButton.ActiveSelf());

    // The handler is called directly, past the event dispatcher, so the refusal of the second
    // press comes from the handler's own question to the gate.
    panel.OnSettingsButtonPressed();
    EXPECT_EQ(opened, 1);
    panel.OnSettingsButtonPressed();
    EXPECT_EQ(opened, 1) << "the gate is closed for 0.25 s";
    driver.StepSeconds(0.26);
    panel.OnSettingsButtonPressed();
    EXPECT_EQ(opened, 2);
}

TEST_F(SwitchButtonsTest, ButtonAnimationTriggersPressAndFeedbackWithoutTheGate) {
    engine::GameObject& animated = MakeButton("Animated");
    engine::Animator& animator = animated.AddComponent<engine::Animator>();
    animator.AddTrigger(ButtonAnimation::PressTrigger);
    ButtonAnimation& withAnimator = animated.AddComponent<ButtonAnimation>();
    engine::GameObject& plain = MakeButton("Plain");
    ButtonAnimation& withoutAnimator = plain.AddComponent<ButtonAnimation>();
    driver.Step();
    // The flag follows from what the object carries: the first has an Animator with the press
    // trigger, the second has none.
    EXPECT_TRUE(withAnimator.doAnimate);
    EXPECT_FALSE(withoutAnimator.doAnimate);

    // DisableTouch sets no reopening time, so the gate is surely closed during the press. The
    // press is a direct call because a closed gate also stops the dispatcher from delivering
    // clicks.
    InputManager::Instance()->DisableTouch();
    withAnimator.OnPressed();
    EXPECT_TRUE(animator.IsTriggerSet(ButtonAnimation::PressTrigger));
    EXPECT_TRUE(Played("button_click")) << "the gate is not asked";
    EXPECT_EQ(vibrator.Requests().size(), 1u);
}

} // namespace
} // namespace shell_audio_tests
