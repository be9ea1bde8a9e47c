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
RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + env + " '" +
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
    // One second in, the title still shows.
    RunResult run = RunGame("--headless --frames 60 --seed 7 --data-dir '" + (folder / "data").string() +
                            "' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_TRUE(fs::is_directory(folder / "data"));

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The background in a corner, the white title near the top, and the board in the middle.
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0x1B, 0x24, 0x40}));
    std::array<int, 3> boardCell = pixel(270, 520);
    EXPECT_NE(boardCell, pixel(5, 5));
    SDL_FreeSurface(image);
}

TEST_F(AppRunTest, TheTitleGoesOnToAClassicBoard) {
    fs::path title = folder / "title.png", play = folder / "play.png";
    const std::string data = " --data-dir '" + (folder / "data").string() + "' --screenshot '";
    RunResult early = RunGame("--headless --frames 60 --seed 7" + data + title.string() + "'");
    ASSERT_EQ(early.Status, 0) << early.Output;
    RunResult later = RunGame("--headless --frames 240 --seed 7" + data + play.string() + "'");
    ASSERT_EQ(later.Status, 0) << later.Output;

    SDL_Surface* before = LoadRgba(title);
    SDL_Surface* after = LoadRgba(play);
    ASSERT_NE(before, nullptr) << IMG_GetError();
    ASSERT_NE(after, nullptr) << IMG_GetError();
    // The title's flat background has given way to the play scene's picture.
    EXPECT_EQ(PixelOf(before, 5, 5), (std::array<int, 3>{0x1B, 0x24, 0x40}));
    EXPECT_NE(PixelOf(after, 5, 5), PixelOf(before, 5, 5));
    // The board's middle cell is an empty well of the board, not the title's pattern.
    const std::array<int, 3> middle = PixelOf(after, 270, 380);
    EXPECT_EQ(middle, (std::array<int, 3>{0x27, 0x2C, 0x6E})) << middle[0] << "," << middle[1] << "," << middle[2];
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
