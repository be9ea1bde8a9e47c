#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIManager.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {
class FakeConnectivity;
}

namespace scenario {

// The whole game in this process as the app starts it: the same seams
// installed, the game's scenes registered, the first scene loaded and the
// navigator made, over a data folder of the test's own, on the manual clock
// (60 frames a second). The outside services are the local stand-ins the game
// ships with; only the trusted clock is kept off the network. Close() is the
// process going away; Launch() again is the next start over the same folder.
class GameSession : public ::testing::Test {
protected:
    static constexpr const char* Home = "_Tilvaro/Scenes/Main";
    static constexpr const char* LevelMap = "_Tilvaro/Scenes/LevelMap";
    static constexpr const char* Gameplay = "_Tilvaro/Scenes/Gameplay";
    static constexpr const char* Loading = "_Tilvaro/Scenes/Loading";
    static constexpr const char* Tutorial = "Tutorial";

    GameSession();
    ~GameSession() override;

    void Launch();
    void Close();
    bool Running() const { return game != nullptr; }
    // A player who has been through the tutorial before (the first launch offers it).
    void TutorialAlreadySeen();

    engine::Runtime& Runtime() { return game->Frames.Runtime; }
    // Steps frames. While CloseAdsAsAPlayer holds, a full-screen test ad is
    // closed as a player closes it: by its close button, once it shows.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double limit);
    // Game time since Launch, in seconds.
    double Seconds() const;

    std::string ActiveScene();
    // The scene is up and settled: no load under way and the navigator's cover gone.
    bool At(const std::string& scene);

    // What the player can see: active, enabled texts with some opacity, as drawn (upper-cased where set).
    std::vector<std::string> VisibleTexts();
    bool Sees(const std::string& text);
    std::string DescribeScreen();

    // The shown button whose label reads `label` as drawn; the first shown object of that name.
    engine::GameObject* ButtonLabelled(const std::string& label);
    engine::GameObject* Named(const std::string& name);
    // A tap on the centre of what the player sees, then the touch gate's pause.
    void Tap(const engine::GameObject& object);
    // Taps the button labelled `label`; a test failure when there is none.
    ::testing::AssertionResult TapLabel(const std::string& label);
    ::testing::AssertionResult TapNamed(const std::string& name);
    testing_support::PointerDriver& Pointer() { return game->Pointer; }

    template <class T>
    static T* One() {
        auto found = SceneObjects::FindLive<T>();
        return found.empty() ? nullptr : found.front();
    }
    // A UI group of the active scene that is open.
    template <class T>
    T* Open() {
        UIManager* manager = UIManager::Instance();
        T* group = manager != nullptr ? manager->FindGroup<T>() : nullptr;
        return group != nullptr && group->IsOpen() && group->GetGameObject().ActiveInHierarchy() ? group : nullptr;
    }

    // Through the splash and the loading to the Continue button, tapped: the home scene (or the
    // first launch's tutorial) is up. Fails the test when a step does not come within its bound.
    void StartToHome();

    // Where the tutorial's hint hand presses and lets go, on screen; waits for the hand to show.
    std::optional<std::pair<engine::Vector2, engine::Vector2>> TutorialHandPath();

    // The record as saved in the data folder (none when there is no readable save).
    std::unique_ptr<TilvaroUserData> SavedRecord() const;

    // Draws the frame as the app would in the window and writes it to shots/<name>.png next to the test binary.
    void Shoot(const std::string& name);
    // The same frame at half the reference size too, as shots/<name>_540.png.
    void ShootBoth(const std::string& name);
    // Steps one frame, drawn as the app would, and gives its pixel at a window point (y up from the bottom).
    engine::Rgba8 PixelAt(engine::Vector2 window);
    // The window the game runs in, in pixels (1080 x 1920 unless set before Launch): canvases
    // are fitted to it, taps land in it and shots are drawn at its size.
    engine::Vector2 Window{1080, 1920};
    static std::filesystem::path ShotsFolder();

    // What looks broken on the screen now: texts cut off, labels crowding their buttons (ScreenChecks).
    std::vector<std::string> LayoutFaults();

    // Error lines the game logged, but those of the trusted clock and the offers backend (kept offline on purpose).
    std::vector<std::string> Errors() const;

    // The local ads' full-screen test ad, when one shows.
    bool AdShowing();
    // Its close button, once the ad lets the player close it; none before.
    engine::GameObject* AdCloseButton();

    testing_support::TempFolder folder{"tilvaro-scenario"};
    // The connection probe's pings: answered by the three resolvers unless a test takes the network away.
    std::shared_ptr<sdk::FakeConnectivity> connectivity;
    uint64_t Seed = 7;
    bool CloseAdsAsAPlayer = true;

private:
    struct Game {
        explicit Game(engine::Vector2 window) : Pointer(Frames, window) {}
        testing_support::FrameDriver Frames;
        testing_support::PointerDriver Pointer;
    };
    bool SceneLoading() { return Runtime().Scenes().IsLoading(); }
    void ResetProcessState();
    void InstallAppSeams();
    void UninstallAppSeams();

    engine::LogCapture log;
    // The device speaks English, whatever the machine running the tests is set to.
    std::optional<std::string> deviceLocale;
    std::unique_ptr<Game> game;
    int frames = 0;
    engine::SdlContext sdl;
    // Text sizes for the layout pass and the drawn frames of Shoot, at the window's size.
    std::unique_ptr<engine::SoftwareRenderer> renderer;
    engine::SceneRenderer sceneRenderer;
    bool drawing = false;
};

} // namespace scenario
