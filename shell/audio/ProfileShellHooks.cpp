/*
 * Fills the profile's hooks with calls into audio and haptics. The audio controller is looked up
 * at each call, so Install can run before one exists.
 */
#include "shell/audio/ProfileShellHooks.h"

#include "foundation/profile/ProfileHooks.h"
#include "shell/audio/AudioController.h"
#include "shell/haptics/HapticFeedbackGenerator.h"

namespace Corvend {

void ProfileShellHooks::Install() {
    ProfileHooks::PlayGemsSound = [] {
        if (AudioController* audio = AudioController::Instance()) audio->PlayGemEarnSound();
    };
    ProfileHooks::StartHaptics = [] { HapticFeedbackGenerator::InitHapticFeedbackGenerator(); };
    ProfileHooks::StopHaptics = [] { HapticFeedbackGenerator::ReleaseHapticFeedbackGenerator(); };
}

} // namespace Corvend
