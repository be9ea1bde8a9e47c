#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
} // namespace engine

class GMAImmersiveAdAppLoaderPlacement;

namespace Controller {
class LoadingController;
}

// What BuildLoadingScreen made, for the scene and for tests.
struct LoadingScreenParts {
    Controller::LoadingController* Controller = nullptr;
    engine::GameObject* SplashScreen = nullptr;
    engine::GameObject* LoadingScreen = nullptr;
    engine::GameObject* PnlLoadingBar = nullptr;
    engine::Slider* LoadingBar = nullptr;
    engine::Text* VersionInfo = nullptr;
    engine::Button* BtnContinue = nullptr;
    GMAImmersiveAdAppLoaderPlacement* NativeAd = nullptr;
};

// Builds the splash and the loading screen under `canvas` (bar with its
// caption, version text, hidden Continue button, the native-ad placement)
// and the controller wired to them, which loads `homeScene` in the background.
LoadingScreenParts BuildLoadingScreen(engine::GameObject& canvas, float maxLoadingTime, const std::string& homeScene);
