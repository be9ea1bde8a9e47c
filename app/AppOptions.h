#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    std::string DataDir;
    bool Headless = false;
    int64_t Frames = 0; // 0: run until the window is closed
    std::string Screenshot;
    std::optional<uint64_t> Seed;
    int Width = 540;
    int Height = 960;
};

} // namespace app
