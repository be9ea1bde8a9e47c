/*
 * Pairs sounds with light vibrations for presses and block moves. Each effect starts its sound
 * through PlayOn and then calls PlayHapticLight, which goes through HapticIfEnabled. The two
 * halves are independent, so a missing audio controller does not stop the vibration.
 */
#include "shell/audio/UIFeedback.h"

#include "foundation/profile/ProfileManager.h"
#include "shell/audio/AudioController.h"
#include "shell/haptics/HapticFeedbackGenerator.h"

namespace Corvend {

namespace {

void PlayOn(void (AudioController::*play)()) {
    if (AudioController* audio = AudioController::Instance()) (audio->*play)();
}

// The vibration setting is checked here, once for all strengths; with no profile nothing vibrates,
// as the setting cannot be known.
void HapticIfEnabled(FeedbackType type) {
    ProfileManager* profile = ProfileManager::Instance();
    if (profile != nullptr && profile->IsVibrationEnabled()) HapticFeedbackGenerator::Haptic(type);
}

} // namespace

void UIFeedback::PlayButtonPressEffect() {
    PlayOn(&AudioController::PlayButtonClickSound);
    PlayHapticLight();
}

void UIFeedback::PlayBlockShapePickEffect() {
    PlayOn(&AudioController::PlayBlockShapePickSound);
    PlayHapticLight();
}

void UIFeedback::PlayBlockShapePlaceEffect() {
    PlayOn(&AudioController::PlayBlockShapePlaceSound);
    PlayHapticLight();
}

void UIFeedback::PlayBlockShapeResetEffect() {
    PlayOn(&AudioController::PlayBlockShapeResetSound);
    PlayHapticLight();
}

void UIFeedback::PlayHapticLight() { HapticIfEnabled(FeedbackType::LightImpact); }
void UIFeedback::PlayHapticMedium() { HapticIfEnabled(FeedbackType::MediumImpact); }
void UIFeedback::PlayHapticHeavy() { HapticIfEnabled(FeedbackType::HeavyImpact); }

} // namespace Corvend
