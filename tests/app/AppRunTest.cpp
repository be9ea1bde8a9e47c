#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileSystem.h"
#include "services/InternetChecker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sstream>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int Status = -1;
    std::string Output;
};

// Runs the game binary with a clean environment plus `env`, capturing stdout and stderr.
// Its web requests (the trusted clock's at start-up) go to a closed port of this
// machine and its connection probe to this machine, so the run never leaves it.
std::string GameCommand(const std::string& args, const std::string& env = "") {
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u no_proxy -u NO_PROXY SDL_AUDIODRIVER=dummy "
           "https_proxy=http://127.0.0.1:9 http_proxy=http://127.0.0.1:9 " +
           std::string(InternetChecker::ProbeAddressVariable) + "=127.0.0.1 " +
           env + " '" + std::string(TILVARO_BINARY) + "' " + args;
}

RunResult RunGame(const std::string& args, const std::string& env = "") {
    const std::string command = GameCommand(args, env) + " 2>&1";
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

// The game running in a process of its own, as a player starts it.
class BackgroundGame {
public:
    explicit BackgroundGame(const std::string& args) {
        pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string command = "exec " + GameCommand(args);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~BackgroundGame() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    bool Running() const { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

private:
    pid_t pid = -1;
};

// Whether some process holds the data folder's lock now, read from the
// kernel's list of locks: trying the lock here would hold it for a moment and
// turn away a copy that starts in that moment.
bool FolderHeld(const fs::path& data) {
    struct stat file {};
    if (::stat((data / engine::DataFolderLock::FileName).c_str(), &file) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(file.st_ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, device;
        fields >> number >> kind >> mode >> access >> pid >> device;
        if (kind == "FLOCK" && device.size() > inode.size() &&
            device.compare(device.size() - inode.size(), inode.size(), inode) == 0)
            return true;
    }
    return false;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = engine::FileSystem::ReadAll(entry.path()).value_or("<unreadable>");
    return files;
}

// Two copies on one folder would each save their own player over the other's.
TEST_F(AppRunTest, ASecondCopyOnTheSameDataFolderSaysSoAndDoesNotRun) {
    const fs::path data = folder / "data";
    BackgroundGame first("--headless --frames 1000000 --seed 3 --data-dir '" + data.string() + "'");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!FolderHeld(data) && first.Running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(FolderHeld(data)) << "the first copy did not start";

    RunResult second = RunGame("--headless --frames 5 --data-dir '" + data.string() + "'");
    EXPECT_EQ(second.Status, 3) << second.Output;
    EXPECT_NE(second.Output.find("already running"), std::string::npos) << second.Output;
    EXPECT_TRUE(first.Running()) << "the first copy goes on";
}

TEST_F(AppRunTest, ASecondCopyLeavesEveryFileOfTheFolderAsItWas) {
    const fs::path data = folder / "data";
    ASSERT_EQ(RunGame("--headless --frames 30 --data-dir '" + data.string() + "'").Status, 0);
    const std::map<std::string, std::string> before = Contents(data);
    // As a running copy holds it.
    engine::DataFolderLock::Result held = engine::DataFolderLock::Acquire(data);
    ASSERT_EQ(held.State, engine::DataFolderLock::Outcome::Held) << held.Problem;

    RunResult second = RunGame("--headless --frames 30 --data-dir '" + data.string() + "'");
    EXPECT_EQ(second.Status, 3) << second.Output;
    EXPECT_EQ(std::count(second.Output.begin(), second.Output.end(), '\n'), 1) << second.Output;
    EXPECT_EQ(Contents(data), before);
}

} // namespace
