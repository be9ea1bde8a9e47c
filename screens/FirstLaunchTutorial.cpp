/*
 * Sends the player from this component's scene to the tutorial, unless a saved preference says it
 * was shown or this launch has already offered it.
 */
#include "screens/FirstLaunchTutorial.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/TutorialScene.h"
#include "shell/navigation/NavigationController.h"

#include <string>

void FirstLaunchTutorial::Start() {
    if (offered || engine::Preferences::Instance().GetInt(Corvend::Tutorial::GamePlayUI::TutorialShownKey, 0) != 0) return;
    NavigationController* navigation = NavigationController::Instance();
    if (navigation == nullptr) {
        engine::Log::Warning("[FirstLaunchTutorial] Start: no navigation, the tutorial is not offered");
        return;
    }
    // Set only once navigation is found, so a Start without it leaves the offer open.
    offered = true;
    navigation->LoadScene(std::string(Corvend::Tutorial::TutorialScene::SceneName));
}
