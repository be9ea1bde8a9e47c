/*
 * Runs the UIFeedback effects from a table of member pointers and compares the clip and the
 * vibration request each one causes, with vibration on and then off. A second test mutes the sound
 * and expects the vibration to stay, so the two switches act independently. Sounds and requests
 * are cleared before each row, so a count belongs to a single effect.
 */
#include "ShellAudioFixture.h"

#include "shell/audio/UIFeedback.h"

namespace shell_audio_tests {
namespace {

using Corvend::UIFeedback;
using engine::VibrationRequest;

// Timings and amplitudes pair up by position, the first pair being an empty wait: Impact(20, 40)
// means 0 ms at strength 0, then 20 ms at strength 40. Fields not set here keep their defaults.
VibrationRequest Impact(int64_t milliseconds, int amplitude) {
    VibrationRequest request;
    request.Kind = engine::VibrationKind::Waveform;
    request.Timings = {0, milliseconds};
    request.Amplitudes = {0, amplitude};
    return request;
}

class UIFeedbackTest : public ShellAudioTest {};

TEST_F(UIFeedbackTest, EachEffectPlaysItsSoundAndVibratesOnlyWhileVibrationIsOn) {
    struct Case {
        void (UIFeedback::*effect)();
        const char* clip; // empty: no sound
        VibrationRequest vibration;
    };
    const Case cases[] = {
        {&UIFeedback::PlayButtonPressEffect, "button_click", Impact(20, 40)},
        {&UIFeedback::PlayBlockShapePickEffect, "block_pick", Impact(20, 40)},
        {&UIFeedback::PlayBlockShapePlaceEffect, "block_place", Impact(20, 40)},
        {&UIFeedback::PlayBlockShapeResetEffect, "block_reset", Impact(20, 40)},
        {&UIFeedback::PlayHapticLight, "", Impact(20, 40)},
        {&UIFeedback::PlayHapticMedium, "", Impact(40, 120)},
        {&UIFeedback::PlayHapticHeavy, "", Impact(80, 255)},
    };
    UIFeedback& feedback = *UIFeedback::Instance();
    for (bool vibrationOn : {true, false}) {
        // The call flips the switch, so it is made only when the current state differs from the
        // wanted one. A second flip would undo the first.
        if (profile->IsVibrationEnabled() != vibrationOn) profile->TogglVibrationStatus();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (vibrationOn ? "vibration on, " : "vibration off, ") << c.clip);
            audio.Sounds().Clear();
            vibrator.ClearRequests();
            (feedback.*c.effect)();
            // The cache was emptied just before the effect, so a count of one also rules out a
            // further clip beside the expected one.
            EXPECT_EQ(audio.Sounds().CachedCount(), *c.clip ? 1u : 0u);
            if (*c.clip) {
                EXPECT_TRUE(Played(c.clip));
            }
            EXPECT_EQ(vibrator.Requests(), vibrationOn ? std::vector<VibrationRequest>{c.vibration}
                                                       : std::vector<VibrationRequest>{});
        }
    }
}

TEST_F(UIFeedbackTest, SoundOffStillVibrates) {
    // Relies on the fixture starting with sound on, so that one toggle mutes it.
    profile->ToggleSoundStatus();
    UIFeedback::Instance()->PlayButtonPressEffect();
    EXPECT_EQ(audio.Sounds().CachedCount(), 0u);
    EXPECT_EQ(vibrator.Requests().size(), 1u);
}

} // namespace
} // namespace shell_audio_tests
