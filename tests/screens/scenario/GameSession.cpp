/*
 * Plays the whole game inside a test: it starts the game on a data folder of its own, advances it
 * frame by frame, finds things on the screen by drawn text or object name and taps them as a
 * player would. Launch builds the game, StartToHome takes it through loading, and Close, which the
 * destructor also calls, tears it down and resets the static state. Waits and taps go through
 * Step, which holds game time back for the worker threads and adds to the frame count that Seconds
 * reads. Frames are normally only laid out; the shared drawing flag turns a single step into real
 * pixels for PixelAt and Shoot.
 */
#include "GameSession.h"
#include "ShownText.h"

#include "ScreenChecks.h"

#include "shop/EventPopupManager.h"
#include "shop/PromotionPopupManager.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveWriter.h"
#include "engine/tasks/WorkerPool.h"
#include "engine/services/UrlOpener.h"
#include "engine/tasks/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "play/run/RunTestState.h"
#include "screens/loading/LoadingFixture.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "liveops/KinoaFeaturesSettingsService.h"
#include "liveops/KinoaGameEventsService.h"
#include "liveops/KinoaGameSessionService.h"
#include "liveops/KinoaIntegration.h"
#include "liveops/KinoaPlayerAccountService.h"
#include "liveops/KinoaPlayerStateService.h"
#include "liveops/KinoaSdkInitService.h"
#include "liveops/LiveOpsSeams.h"
#include "offers/AlmediaIntegration.h"
#include "offers/FluentIntegration.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/OffersSeams.h"
#include "offers/PemrakExternalOffersIntegration.h"
#include "offers/VybsIntegration.h"
#include "play/board/BoardHooks.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/progress/GameProgressTracker.h"
#include "play/progress/ProgressHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/shapes/ShapeHooks.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/ShapeDragHand.h"
#include "screens/FirstLaunchTutorial.h"
#include "screens/ScreenScenes.h"
#include "screens/home/HomeServices.h"
#include "screens/loading/LoadingController.h"
#include "screens/loading/LoadingSettings.h"
#include "screens/loading/RemoteValuesHandler.h"
#include "screens/loading/UpdateNotice.h"
#include "screens/runend/RunEndServices.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/network/FakeConnectivity.h"
#include "services/InternetChecker.h"
#include "services/fiam/FIAMPopup.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "services/FirebaseManager.h"
#include "services/PlayerRecordOperations.h"
#include "services/ServicesSeams.h"
#include "shell/audio/ProfileShellHooks.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/navigation/SnapLoading.h"
#include "shell/popups/GameVersionInfo.h"
#include "shop/AppLovinManager.h"
#include "shop/EventPopupManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/ShopSeams.h"
#include "shop/ui/UITestAd.h"
#include "support/ScreenShot.h"

#include <algorithm>
#include <cstdlib>

namespace scenario {

namespace {

// The touch gate closes UI input for 0.25 s after a granted tap.
constexpr double AfterTap = 0.3;

// Visits the active scene's roots before the persistent ones, so a search that keeps its first hit
// prefers the active scene. A visitor cannot stop the walk; searches test their own result at the
// start of each visit instead.
template <class Visit>
void ForEachRoot(engine::Runtime& runtime, Visit visit) {
    // The persistent scene's covers are drawn over the active scene.
    for (engine::Scene* scene : {runtime.Scenes().ActiveScene(), &runtime.Scenes().PersistentScene()}) {
        // There may be no active scene, for example before the first one has loaded; the
        // persistent scene is still visited.
        if (scene == nullptr) continue;
        for (const auto& root : scene->Roots()) visit(*root);
    }
}

// Only canvases that sit on a root object are fitted; one nested deeper is not looked for.
void FitCanvases(engine::Runtime& runtime, engine::Vector2 window) {
    ForEachRoot(runtime, [window](engine::GameObject& root) {
        if (auto* canvas = root.GetComponent<engine::Canvas>()) canvas->FitScreen(window);
    });
}

} // namespace

// The locale is copied before setenv, because the pointer from getenv may not survive a change to
// the variable. The reset runs here as well as in Close, since an earlier test in the same process
// may have left static state behind.
GameSession::GameSession() {
    if (const char* locale = std::getenv("LC_ALL")) deviceLocale = locale;
    setenv("LC_ALL", "en_US.UTF-8", 1);
    ResetProcessState();
}

// Close comes first because it still writes pending saves, which need the data folder in place.
// Only then are the preferences wiped and the folder setting dropped. A locale that was unset
// before the test is unset again, not left as an empty value.
GameSession::~GameSession() {
    if (Running()) Close();
    engine::Preferences::Instance().DeleteAll();
    engine::DataFolder::Reset();
    if (deviceLocale) setenv("LC_ALL", deviceLocale->c_str(), 1);
    else unsetenv("LC_ALL");
}

// Puts process-wide state back to its starting point, so that one session cannot influence the
// next. Static state added to the game needs its reset here if a test can change it.
void GameSession::ResetProcessState() {
    loading_tests::LoadingFixture::ResetLaunch();
    seams_tests::SeamsFixture::ResetServices();
    run_tests::RunTestState::ResetAll();
    ScreenScenes::ResetSeams();
    HomeServices::Reset();
    RunEndServices::Reset();
    FirstLaunchTutorial::ResetForTests();
    // The sales rules count the games of one run of the app.
    PromotionPopupManager::ResetInstance();
    EventPopupManager::ResetInstance();
    Corvend::InputManager::isTouchAvailable = true;
    sdk::SdkRegistry::ResetAll();
    // The connection probe stays on this machine: the resolvers answer until a test says otherwise.
    InternetChecker::ResetForTests();
    // The session keeps its own pointer to the fake, so a test can change which resolvers answer
    // after it has been handed to the registry.
    connectivity = std::make_shared<sdk::FakeConnectivity>();
    for (const char* key : {"IP1", "IP2", "IP3"})
        connectivity->Answering.insert(sdk::SdkSettings::Text(sdk::SdkSettings::Load("connectivity"), key));
    // Installed after SdkRegistry::ResetAll above; the other way round the reset would come down
    // on the fake just put in.
    sdk::SdkRegistry::Install(connectivity);
    FIAMPopup::ResetForTests();
    engine::MainThread::Clear();
}

void GameSession::InstallAppSeams() {
    ServicesSeams::Install();
    Corvend::ProfileShellHooks::Install();
    GameProgressTracker::InstallCodec();
    ShopSeams::Install();
    LiveOpsSeams::Install();
    OffersSeams::Install();
}

// Runs in the reverse order of InstallAppSeams, so what was installed last is taken out first.
void GameSession::UninstallAppSeams() {
    OffersSeams::Uninstall();
    LiveOpsSeams::Uninstall();
    ShopSeams::Uninstall();
    ServicesSeams::Uninstall();
}

// Call it before Launch. It writes the flag to the same folder that Launch then opens, so the game
// finds it there at startup.
void GameSession::TutorialAlreadySeen() {
    engine::DataFolder::Set(folder.Path());
    engine::Preferences& preferences = engine::Preferences::Open();
    preferences.SetInt(Corvend::Tutorial::GamePlayUI::TutorialShownKey, 1);
    preferences.Save();
}

// Builds the game and requests the first scene but steps no frame; StartToHome or the test does
// that. The data folder has to be set before the preferences open, and the ASSERT checks only
// leave this function, so a caller must look for a fatal failure itself.
void GameSession::Launch() {
    ASSERT_FALSE(Running()) << "the game is already running";
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    // As app/GameApp.cpp starts the game, with its data folder.
    engine::DataFolder::Set(folder.Path());
    // Saves are written off the frame, by the writer thread, as in the game.
    engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Background);
    engine::Preferences::Open();
    InstallAppSeams();
    // Seeded before the game is built, so each launch begins the same sequence of draws. Tests
    // that count on a certain level or deal depend on this.
    engine::Random::Shared().Seed(Seed);
    // Links are noted, never handed to the system.
    engine::UrlOpener::SetLauncher([](const std::vector<std::string>&) { return true; });

    // Needed even when nothing is drawn, because the layout pass in the hook below is given this
    // renderer.
    renderer = std::make_unique<engine::SoftwareRenderer>(static_cast<int>(Window.x), static_cast<int>(Window.y));
    game = std::make_unique<Game>(Window);
    frames = 0;
    engine::Runtime& runtime = game->Frames.Runtime;
    // The app draws every frame; here the canvases are fitted and laid out as
    // drawing would, and pixels are made only for a shot.
    runtime.RenderHook = [this](engine::Runtime& r) {
        if (drawing) {
            sceneRenderer.Render(r, *renderer, engine::Color::FromRgba8(0x1B, 0x24, 0x40));
            return;
        }
        FitCanvases(r, Window);
        engine::LayoutRebuilder::Run(r, renderer.get());
    };

    LoadingScene::Options loading;
    loading.Settings = LoadingSettings::Load();
    TrustedTimeSettings offline;
    offline.StartupUrl = "";
    offline.RefreshUrl = "";
    loading.TrustedTime = offline;
    // The scenes must be registered before LoadScene can ask for the first of them.
    ScreenScenes::Register(runtime, loading);
    runtime.Scenes().LoadScene(ScreenScenes::FirstScene());
    GameScenes::CreateNavigation(runtime);
}

// A second call returns at once, so a test may close the game itself and leave the destructor
// nothing to do. The folder member outlives this call, and SavedRecord can still read from it
// afterwards.
void GameSession::Close() {
    if (!Running()) return;
    engine::Runtime& runtime = Runtime();
    runtime.Scenes().UnloadAll();
    game->Frames.Step();
    // The hook captures this session, so it is removed before the game goes.
    runtime.RenderHook = nullptr;
    game.reset();
    // The process going away writes what waits and stops the writer.
    engine::SaveWriter::Shared().Shutdown();
    sdk::JournalWriter::Flush();
    engine::UrlOpener::SetLauncher(nullptr);
    UninstallAppSeams();
    ResetProcessState();
}

void GameSession::Step(int count) {
    for (int i = 0; i < count; ++i) {
        // The session steps game time as fast as frames go while the sign-in
        // runs on real worker threads: until it has answered, each frame first
        // lets the workers finish, so a loaded machine never runs the loading
        // screen's time bound out before a sign-in a phone would have had.
        if (!FirebaseManager::IsAnonymousSignInProcessed.load())
            engine::WorkerPool::Shared().WaitIdle(std::chrono::seconds(2));
        // Likewise the save writer: what was handed over lands (or fails) before the next frame.
        engine::SaveWriter::Shared().WaitIdle(std::chrono::seconds(2));
        game->Frames.Step();
        ++frames;
        // With CloseAdsAsAPlayer off, ads stay open and the test has to deal with them.
        if (!CloseAdsAsAPlayer) continue;
        if (engine::GameObject* close = AdCloseButton()) {
            FitCanvases(Runtime(), Window);
            game->Pointer.Click(*close);
            // The click is booked as two more frames, so Step(1) that closes an ad advances the
            // count by 3, or 0.05 s.
            frames += 2;
        }
    }
}

bool GameSession::AdShowing() {
    const UITestAd* ad = One<UITestAd>();
    return ad != nullptr && ad->IsShowing();
}

// Gives null until the ad allows closing and its button is active, so Step taps it on the first
// frame a player could.
engine::GameObject* GameSession::AdCloseButton() {
    const UITestAd* ad = One<UITestAd>();
    if (ad == nullptr || !ad->CanClose()) return nullptr;
    engine::Button* close = ad->btnClose.Get();
    return close != nullptr && close->GetGameObject().ActiveInHierarchy() ? &close->GetGameObject() : nullptr;
}

// Rounds to the nearest frame at 60 a second, so a product just under a whole number loses none:
// 0.3 s gives 18 frames. Anything under half a frame, such as 0.008 s, steps nothing.
void GameSession::StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

// Tests the condition before each step, so one that already holds costs no frame, and once more
// after the last. A limit of 0.5 s allows 31 steps and 32 checks, so the condition must bear being
// asked repeatedly.
bool GameSession::StepUntil(const std::function<bool()>& done, double limit) {
    const int most = static_cast<int>(limit * 60) + 1;
    for (int i = 0; i < most; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

double GameSession::Seconds() const { return frames / 60.0; }

std::string GameSession::ActiveScene() { return Runtime().Scenes().ActiveSceneName(); }

// The scene's name alone is not enough: it must have finished loading and the navigation's cover
// must be gone, or a tap could land on the cover. Without a navigation controller there is no
// cover to wait for.
bool GameSession::At(const std::string& scene) {
    if (ActiveScene() != scene || SceneLoading()) return false;
    const NavigationController* navigation = NavigationController::Instance();
    const SnapLoading* cover = navigation != nullptr ? navigation->snapLoading.Get() : nullptr;
    return cover == nullptr || !cover->GetGameObject().ActiveInHierarchy();
}

std::vector<std::string> GameSession::VisibleTexts() {
    std::vector<std::string> out;
    ForEachRoot(Runtime(), [&](engine::GameObject& root) {
        if (!root.ActiveInHierarchy()) return;
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>())
            if (ShownText::Visible(*text)) out.push_back(ShownText::AsDrawn(*text));
    });
    return out;
}

// Compares whole texts as drawn: "GAME" does not match a label that reads "END GAME".
bool GameSession::Sees(const std::string& text) {
    const std::vector<std::string> shown = VisibleTexts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

std::string GameSession::DescribeScreen() {
    std::string out = "at " + std::to_string(Seconds()) + " s, scene \"" + ActiveScene() + "\"" +
                      (SceneLoading() ? " (loading)" : "") + ", texts:";
    for (const std::string& text : VisibleTexts()) out += " [" + text + "]";
    return out;
}

// Finds the text first, then climbs to the nearest enabled button around it. A matching text with
// no such button is passed over and the search goes on. Whether the button is interactable is not
// asked, so a dimmed one is found too, as the daily puzzle test needs.
engine::GameObject* GameSession::ButtonLabelled(const std::string& label) {
    engine::GameObject* found = nullptr;
    ForEachRoot(Runtime(), [&](engine::GameObject& root) {
        if (found != nullptr || !root.ActiveInHierarchy()) return;
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (!ShownText::Visible(*text) || ShownText::AsDrawn(*text) != label) continue;
            for (engine::GameObject* o = &text->GetGameObject(); o != nullptr; o = o->Parent())
                if (auto* button = o->GetComponent<engine::Button>(); button != nullptr && button->IsActiveAndEnabled()) {
                    found = o;
                    return;
                }
        }
    });
    return found;
}

// Finds any active object, not just buttons, and skips everything below an inactive one. With
// duplicate names the result is not the first in tree order: the stack expands the last child
// first, so if siblings A and B each hold an X, B's is returned.
engine::GameObject* GameSession::Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    ForEachRoot(Runtime(), [&](engine::GameObject& root) {
        if (found != nullptr || !root.ActiveInHierarchy()) return;
        if (root.Name() == name) {
            found = &root;
            return;
        }
        std::vector<engine::GameObject*> pending{&root};
        while (!pending.empty() && found == nullptr) {
            engine::GameObject* object = pending.back();
            pending.pop_back();
            for (const auto& child : object->Children()) {
                if (!child->ActiveInHierarchy()) continue;
                if (child->Name() == name) {
                    found = child.get();
                    break;
                }
                pending.push_back(child.get());
            }
        }
    });
    return found;
}

// Takes 20 frames in all, two for the click and 18 for the wait, so the touch gate is open again
// before a following tap.
void GameSession::Tap(const engine::GameObject& object) {
    FitCanvases(Runtime(), Window);
    game->Pointer.Click(object);
    frames += 2;
    StepSeconds(AfterTap);
}

::testing::AssertionResult GameSession::TapLabel(const std::string& label) {
    // Success means the tap was made, not that the game reacted; the caller checks the effect.
    engine::GameObject* button = ButtonLabelled(label);
    if (button == nullptr) return ::testing::AssertionFailure() << "no button reads \"" << label << "\"; " << DescribeScreen();
    Tap(*button);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameSession::TapNamed(const std::string& name) {
    engine::GameObject* object = Named(name);
    if (object == nullptr) return ::testing::AssertionFailure() << "nothing named " << name << " is shown; " << DescribeScreen();
    Tap(*object);
    return ::testing::AssertionSuccess();
}

void GameSession::StartToHome() {
    ASSERT_TRUE(StepUntil([this] { return Sees("CORVEND"); }, 0.5)) << "no splash; " << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Sees("TILVARO"); }, 4)) << "no loading screen; " << DescribeScreen();
    // Offline the loading ends within its bound (5 s); the loading screen's own ad then asks for a tap.
    // An app-open test ad over it is closed first, as a player would.
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("CONTINUE") != nullptr && !AdShowing(); }, 9))
        << "no Continue button; " << DescribeScreen();
    EXPECT_EQ(ActiveScene(), Loading);
    ASSERT_TRUE(TapLabel("CONTINUE"));
    // Accepts whichever scene follows loading, so a test that needs the home screen checks
    // At(Home) afterwards.
    ASSERT_TRUE(StepUntil([this] { return !At(Loading) && !ActiveScene().empty() && !SceneLoading(); }, 3))
        << "the home scene did not take over; " << DescribeScreen();
}

std::optional<std::pair<engine::Vector2, engine::Vector2>> GameSession::TutorialHandPath() {
    // It shows a second after the shape is dealt.
    if (!StepUntil([] { return One<Corvend::Tutorial::ShapeDragHand>() != nullptr; }, 2)) return std::nullopt;
    const Corvend::Tutorial::ShapeDragHand& hand = *One<Corvend::Tutorial::ShapeDragHand>();
    // The hand's end points are local to its parent, so the parent's transform converts them.
    const engine::Transform& row = hand.GetGameObject().Parent()->GetTransform();
    return std::pair{row.TransformPoint(hand.from), row.TransformPoint(hand.to)};
}

// Reads the file on disk, not the live record. Step waits for the save writer before its frame, so
// a save handed over in the latest frame may need one more Step to be there.
std::unique_ptr<TilvaroUserData> GameSession::SavedRecord() const {
    UserDataHelper::ReadResult read = UserDataHelper::ReadSaveFile(folder / std::string(UserDataHelper::SaveFileName));
    return std::move(read.Record);
}

// Returns the lines themselves, so comparing with an empty list prints the offending texts when a
// test fails.
std::vector<std::string> GameSession::Errors() const {
    // Without a backend set, the offers say once that they cannot reach it.
    static constexpr std::string_view OffersOffline = "no functions base URL is set";
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.Lines())
        if (line.Level == engine::LogLevel::Error && !line.Text.starts_with("[UnbiasedTimeByHttp]") &&
            line.Text.find(OffersOffline) == std::string::npos)
            out.push_back(line.Text);
    return out;
}

// Shots go next to the test binary, or to the temporary folder when its path cannot be read.
std::filesystem::path GameSession::ShotsFolder() {
    std::error_code failed;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path shots = (failed ? std::filesystem::temp_directory_path() : binary.parent_path()) / "shots";
    std::filesystem::create_directories(shots, failed);
    return shots;
}

// Lays the screen out afresh without stepping, so no game time passes. An empty list means neither
// check found anything.
std::vector<std::string> GameSession::LayoutFaults() {
    FitCanvases(Runtime(), Window);
    engine::LayoutRebuilder::Run(Runtime(), renderer.get());
    std::vector<std::string> faults = ScreenChecks::ClippedTexts(Runtime(), *renderer);
    for (std::string& crowded : ScreenChecks::CrowdedLabels(Runtime(), *renderer)) faults.push_back(std::move(crowded));
    return faults;
}

// Costs a step of game time, because the pixels come from a newly drawn frame.
engine::Rgba8 GameSession::PixelAt(engine::Vector2 window) {
    drawing = true;
    Step();
    drawing = false;
    const engine::PixelBuffer frame = renderer->ReadPixels();
    const int x = std::clamp(static_cast<int>(window.x), 0, frame.Width - 1);
    // Window y grows upwards while pixel rows count from the top. In a frame 100 rows high, y 0
    // reads row 99 and y 99 reads row 0; y 120 is clamped to row 0.
    const int y = std::clamp(frame.Height - 1 - static_cast<int>(window.y), 0, frame.Height - 1);
    return frame.At(x, y);
}

void GameSession::ShootBoth(const std::string& name) {
    Shoot(name);
    testing_support::ScreenShot half{540, 960};
    // The smaller picture is skipped without a failure when its renderer is not ready.
    if (half.Ready()) half.Shoot(Runtime(), name + "_540.png");
}

void GameSession::Shoot(const std::string& name) {
    drawing = true;
    Step();
    drawing = false;
    const std::filesystem::path png = ShotsFolder() / (name + ".png");
    // Must stop here on failure, since file_size below throws when the file is missing.
    ASSERT_TRUE(renderer->SavePng(png.string())) << png;
    // A blank picture compresses to very little, so a tiny file suggests that nothing was drawn.
    EXPECT_GT(std::filesystem::file_size(png), 1000u) << png;
}

} // namespace scenario
