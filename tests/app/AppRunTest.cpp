#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int Status = -1;
    std::string Output;
};

// Runs the game binary with a clean environment plus `env`, capturing stdout and stderr.
// Its web requests (the trusted clock's at start-up) go to a closed port of this
// machine, so the run is offline whatever the machine can reach.
RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u no_proxy -u NO_PROXY SDL_AUDIODRIVER=dummy "
                          "https_proxy=http://127.0.0.1:9 http_proxy=http://127.0.0.1:9 " +
                          env + " '" +
                          std::string(TILVARO_BINARY) + "' " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tilvaro-app-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// Reads a PNG as RGBA; null when it cannot be read.
SDL_Surface* LoadRgba(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return image;
}

std::array<int, 3> PixelOf(const SDL_Surface* image, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
}

TEST_F(AppRunTest, HeadlessRunWritesTheLastFrameAsPng) {
    fs::path shot = folder / "out.png";
    // One second in, the splash still shows.
    RunResult run = RunGame("--headless --frames 60 --seed 7 --data-dir '" + (folder / "data").string() +
                            "' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_TRUE(fs::is_directory(folder / "data"));

    SDL_Surface* image = LoadRgba(shot);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    // A flat dark background with the studio's white name in the middle.
    const std::array<int, 3> corner = PixelOf(image, 5, 5);
    EXPECT_EQ(PixelOf(image, 534, 954), corner);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 150);
    bool white = false;
    for (int x = 100; x < 440 && !white; ++x) {
        const std::array<int, 3> p = PixelOf(image, x, 492);
        white = p[0] > 230 && p[1] > 230 && p[2] > 230;
    }
    EXPECT_TRUE(white);
    SDL_FreeSurface(image);
}

TEST_F(AppRunTest, TheSplashGivesWayToTheLoadingScreen) {
    fs::path splash = folder / "splash.png", loading = folder / "loading.png";
    const std::string data = " --data-dir '" + (folder / "data").string() + "' --screenshot '";
    RunResult early = RunGame("--headless --frames 60 --seed 7" + data + splash.string() + "'");
    ASSERT_EQ(early.Status, 0) << early.Output;
    // Offline and without remote values the loading ends within its bound; the
    // loading screen's own ad then waits for the Continue button.
    RunResult later = RunGame("--headless --frames 720 --seed 7" + data + loading.string() + "'");
    ASSERT_EQ(later.Status, 0) << later.Output;

    SDL_Surface* before = LoadRgba(splash);
    SDL_Surface* after = LoadRgba(loading);
    ASSERT_NE(before, nullptr) << IMG_GetError();
    ASSERT_NE(after, nullptr) << IMG_GetError();
    EXPECT_NE(PixelOf(after, 5, 5), PixelOf(before, 5, 5));
    // The green Continue button near the bottom.
    const std::array<int, 3> button = PixelOf(after, 200, 822);
    EXPECT_GT(button[1], button[0] + 60) << button[0] << "," << button[1] << "," << button[2];
    EXPECT_GT(button[1], button[2] + 40) << button[0] << "," << button[1] << "," << button[2];
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

TEST_F(AppRunTest, WithoutADisplayAWindowedRunNamesTheHeadlessOption) {
    RunResult run = RunGame("--frames 1 --data-dir '" + folder.string() + "'");
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Output.find("--headless"), std::string::npos) << run.Output;
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
}

TEST_F(AppRunTest, HelpListsTheOptionsAndBadOptionsAreRefused) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"--data-dir", "--headless", "--frames", "--screenshot", "--seed"})
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
    RunResult bad = RunGame("--frames -3 --headless");
    EXPECT_NE(bad.Status, 0);
}

} // namespace
